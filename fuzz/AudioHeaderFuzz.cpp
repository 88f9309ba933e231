// Arbitrary bytes as a downloaded song or a sound file: its length is read
// from the WAV header or the MPEG frames, or the file is no clip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const double wav = engine::AudioClip::WavLength(bytes);
  if (wav < 0.0 && wav != -1.0) std::abort();
  const std::string file = tempodash::fuzz::FuzzWorld::Get().dataDir() + "/clip.bytes";
  tempodash::fuzz::FuzzWorld::Write(file, bytes);
  if (auto clip = engine::AudioClip::FromFile(file)) {
    if (!(clip->length() >= 0.0f)) std::abort();
  }
  return 0;
}
