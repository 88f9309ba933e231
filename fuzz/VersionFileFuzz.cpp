// Arbitrary text as the content server's version file: it reads as a
// version record, as text of another kind, or as an error; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/VersionData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tempodash::VersionData version;
  bool isObject = false;
  const bool read =
      tempodash::VersionData::Read(std::string(reinterpret_cast<const char*>(data), size), version, isObject);
  if (isObject && !read) std::abort();
  if (!isObject && (!version.version.empty() || version.isNeedUpdate)) std::abort();
  return 0;
}
