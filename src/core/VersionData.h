#pragma once
// The record of the content server's version file, and how its text is read.
#include <string>

namespace tempodash {

struct VersionData {
  std::string version;
  std::string md5;
  std::string dailysongmd5;
  bool isNeedUpdate = false;
  // The digest of the server's manifest of every file it serves (empty: the
  // server has none, and downloads are trusted as served).
  std::string manifestmd5;

  // Reads the version text into `out`; false (with a log line) when it is not
  // JSON or an object lacks one of the four keys. `isObject` tells whether it
  // was an object; text of another kind is no error and leaves `out` as it is.
  static bool Read(const std::string& text, VersionData& out, bool& isObject);
};

}  // namespace tempodash
