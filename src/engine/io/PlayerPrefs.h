#pragma once
// The process-wide key-value store of the player's data, in the persistent data
// folder as "PlayerPrefs.sqlite". It opens on first use and follows the data
// folder: when the folder changes (a test's fresh folder), the next call opens
// the store there.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "PlayerPrefs.sqlite";

  static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }

  // The store of the current data folder, opened on demand.
  static KeyValueStore& Store();
  // Closes the store; the next call opens it again.
  static void Close();
};

}  // namespace engine
