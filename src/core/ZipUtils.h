#pragma once
// Compressed text for the cloud save: UTF-8 bytes as one gzip member, in Base64.
#include <string>
#include <string_view>

namespace tempodash {

class ZipUtils {
 public:
  static std::string CompressString(std::string_view str);
  // Throws std::runtime_error on a text that is not Base64 around one gzip member.
  static std::string DecompressString(std::string_view str);
};

}  // namespace tempodash
