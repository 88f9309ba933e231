#pragma once
// Compressed text for the cloud save: UTF-8 bytes as one gzip member, in Base64.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace tempodash {

class ZipUtils {
 public:
  static std::string CompressString(std::string_view str);
  // Throws std::runtime_error on a text that is not Base64 around one gzip
  // member, or whose unpacked text would pass `maxBytes` (checked while
  // inflating, so a small text that unpacks to a huge one never gets far).
  static std::string DecompressString(std::string_view str, size_t maxBytes = std::numeric_limits<size_t>::max());
};

}  // namespace tempodash
