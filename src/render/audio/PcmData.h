#pragma once
// A clip's sound as the device plays it: interleaved 16-bit stereo frames at
// the device's rate. MP3 files are decoded with libmpg123 in gapless mode, so
// the encoder's delay and padding are cut and frame 0 is the song's first
// sample; WAV files are read by SDL. Anything at another rate or channel count
// is converted once here, never while mixing.
//
// A decoded clip is shared by every voice that plays the same file, and kept
// only while one of them holds it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace render {

struct PcmData {
  int rate = 44100;
  std::vector<int16_t> samples;  // left, right, left, right...
  int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }

  // Null, with the reason in `error`, when the file cannot be read or decoded.
  static std::shared_ptr<const PcmData> Decode(const std::filesystem::path& file, int rate, std::string* error);
  // Decode() through the shared cache.
  static std::shared_ptr<const PcmData> Load(const std::filesystem::path& file, int rate, std::string* error);
};

}  // namespace render
