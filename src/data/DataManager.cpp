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

void DataManager::LoadConfigTextFromLocal(const std::string& fileName, const TextCallback& action) {
  engine::Log::Debug("loading built-in data file " + fileName);
  std::string error;
  try {
    std::optional<std::string> text = engine::Resources::LoadText(fileName);
    if (!text) throw std::runtime_error("no such resource");
    action(AESUtils::AESDecrypt(*text, GameConfig::aesKey()), true);
    return;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  engine::Log::Warning("built-in data file " + fileName + " failed: " + error);
  action(std::string(), false);
}

void DataManager::LoadConfigTextFromPath(const std::string& filePatch, const TextCallback& action) {
  std::string error;
  try {
    std::string text = engine::FileUtil::ReadAll(filePatch).value_or(std::string());
    action(AESUtils::AESDecrypt(text, GameConfig::aesKey()), true);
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
  action(std::string(), false);
}

namespace {
// Parses inside the text loader's guard, so a bad document or a failing reader
// ends as one failed call, exactly as a bad envelope does.
DataManager::TextCallback ParseThen(const DataManager::LoadCallback& action) {
  return [&action](const std::string& text, bool success) {
    if (!success) {
      action(Nothing(), false);
      return;
    }
    Json document = JsonText::Parse(text);
    action(document, true);
  };
}
}  // namespace

void DataManager::LoadConfigDataFromLocal(const std::string& fileName, const LoadCallback& action) {
  LoadConfigTextFromLocal(fileName, ParseThen(action));
}

void DataManager::LoadConfigDataFromPath(const std::string& filePatch, const LoadCallback& action) {
  LoadConfigTextFromPath(filePatch, ParseThen(action));
}

}  // namespace tempodash
