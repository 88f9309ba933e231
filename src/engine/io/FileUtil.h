#pragma once
// Small file helpers. Writes are atomic: the bytes go to a sibling temporary
// file that is flushed and renamed over the target, so a killed process leaves
// either the old file or the new one, never a torn mix.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileUtil {
 public:
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
  // Creates missing parent folders. Returns false (and logs) on failure.
  static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
  static bool Exists(const std::filesystem::path& path);
  static bool Delete(const std::filesystem::path& path);
  static bool CreateDirectories(const std::filesystem::path& path);
};

}  // namespace engine
