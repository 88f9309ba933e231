#pragma once
// The record of the content server's version file.
#include <string>

namespace tempodash {

struct VersionData {
  std::string version;
  std::string md5;
  std::string dailysongmd5;
  bool isNeedUpdate = false;
};

}  // namespace tempodash
