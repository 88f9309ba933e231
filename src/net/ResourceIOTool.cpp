/*
 * Reads and writes whole text files, logging failures instead of throwing them; a failed read
 * gives an empty string.
 */
#include "net/ResourceIOTool.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/FileUtil.h"
#include "engine/util/Log.h"

namespace tempodash {

std::string ResourceIOTool::ReadStringByFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    engine::Log::Debug("path dont exists ! : " + path);
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the input stream, not the text stream: an empty file sets the fail bit only on text, so
  // it returns "" without this message.
  if (!in) {
    engine::Log::Debug("Load text fail ! message:cannot read " + std::filesystem::path(path).filename().string());
    return {};
  }
  return text.str();
}

void ResourceIOTool::WriteStringByFile(const std::string& path, const std::string& content) {
  // std::string already holds UTF-8 in this code base.
  CreateFile(path, content);
}

void ResourceIOTool::CreateFile(const std::string& path, const std::string& byt) {
  if (!engine::FileUtil::WriteAtomic(path, byt))
    engine::Log::Error("File Create Fail! \ncannot write " + std::filesystem::path(path).filename().string());
}

}  // namespace tempodash
