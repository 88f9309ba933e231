#pragma once
// Whole-file text reads and writes for the data loaders and the cloud save.
// Neither throws: a missing or unreadable file reads as "", a failed write is
// logged, and a write replaces the file in one step, so a killed process
// leaves the old file or the new one.
#include <string>

namespace tempodash {

class ResourceIOTool {
 public:
  static std::string ReadStringByFile(const std::string& path);
  static void WriteStringByFile(const std::string& path, const std::string& content);
  static void CreateFile(const std::string& path, const std::string& byt);
};

}  // namespace tempodash
