#include "data/DataManager.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "engine/util/Log.h"

namespace tempodash {

namespace {
const Json& Nothing() {
  static const Json null;
  return null;
}
}  // namespace

Json DataManager::DecryptDocument(const std::string& envelope) {
  return JsonText::Parse(AESUtils::AESDecrypt(envelope, GameConfig::aesKey()));
}

void DataManager::LoadConfigDataFromLocal(const std::string& fileName, const LoadCallback& action) {
  engine::Log::Debug("loading built-in data file " + fileName);
  std::string error;
  try {
    std::optional<std::string> text = engine::Resources::LoadText(fileName);
    if (!text) throw std::runtime_error("no such resource");
    Json document = DecryptDocument(*text);
    action(document, true);
    return;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  engine::Log::Warning("built-in data file " + fileName + " failed: " + error);
  action(Nothing(), false);
}

void DataManager::LoadConfigDataFromPath(const std::string& filePatch, const LoadCallback& action) {
  std::string error;
  try {
    std::string text = engine::FileUtil::ReadAll(filePatch).value_or(std::string());
    Json document = DecryptDocument(text);
    action(document, true);
    return;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  if (!engine::FileUtil::Exists(filePatch)) return;
  engine::Log::Warning("data file " + std::filesystem::path(filePatch).filename().string() + " failed (" + error +
                       "); deleting it so that it is fetched again");
  engine::FileUtil::Delete(filePatch);
  action(Nothing(), false);
}

}  // namespace tempodash
