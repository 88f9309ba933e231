#pragma once
// Built-in resources: files under the installed resources folder, addressed by
// their relative path without extension ("Level/demo-hard", "Sounds/tap").
// Tests and tools can also add in-memory resources, which take precedence.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
 public:
  // Sets the installed resources folder and forgets the previous index.
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  static bool Exists(const std::string& path);
  static std::optional<std::string> LoadText(const std::string& path);
  // The file behind a resource (for decoders that want a path), if it is a file.
  static std::optional<std::filesystem::path> FilePath(const std::string& path);

  static void AddMemory(const std::string& path, std::string bytes);
  static void ClearMemory();
};

}  // namespace engine
