// Arbitrary bytes as an animated icon from the promotion server: the GIF
// decoder must give frames or none, never crash or read past the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/media/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::GifDecoder::Decode(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
