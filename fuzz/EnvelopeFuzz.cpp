// Arbitrary bytes as an encrypted data file: the envelope and the JSON reader
// must fail cleanly, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/ZipUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    tempodash::JsonText::Parse(tempodash::AESUtils::AESDecrypt(text, tempodash::GameConfig::aesKey()));
  } catch (const std::exception&) {
  }
  try {
    tempodash::JsonText::Parse(text);
  } catch (const std::exception&) {
  }
  try {
    tempodash::ZipUtils::DecompressString(text);
  } catch (const std::exception&) {
  }
  return 0;
}
