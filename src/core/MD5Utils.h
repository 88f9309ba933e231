#pragma once
// File digests compared against the version file's "md5" and "dailysongmd5".
#include <string>

namespace tempodash {

class MD5Utils {
 public:
  // 32 lower-case hex digits of the file's MD5, or "" when the file does not
  // exist. Any other failure throws std::runtime_error
  // "GetMD5HashFromFile() fail,error:" + the cause.
  static std::string GetMD5HashFromFile(const std::string& fileName);
  static std::string GetMD5HashFromBytes(const std::string& bytes);
};

}  // namespace tempodash
