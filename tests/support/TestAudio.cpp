/*
 * Synthesises the samples in memory, puts a 44-byte WAV header before them and writes the whole in
 * one go.
 */
#include "tests/support/TestAudio.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace tempodash::test {

namespace {

void Put(std::string& out, uint32_t value, int bytes) {
  // Lowest byte first, as WAV needs: 8000 in four bytes is 40 1f 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteBeatWav(const std::filesystem::path& path, double seconds) {
  constexpr uint32_t kRate = 8000;
  const uint32_t frames = static_cast<uint32_t>(seconds * kRate);
  std::string data;
  data.reserve(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate, inBeat = std::fmod(t, 0.5);
    // The kick decays afresh every 0.5 s. The two parts sum to at most 0.9, so samples stay within
    // 18000 and fit 16 bits.
    const double v =
        0.2 * std::sin(2 * 3.14159265 * 220 * t) + 0.7 * std::exp(-inBeat / 0.03) * std::sin(2 * 3.14159265 * 80 * t);
    Put(data, static_cast<uint16_t>(static_cast<int16_t>(v * 20000)), 2);
  }
  std::string wav = "RIFF";
  // 36 is the header after this field: 4 bytes of WAVE, 24 of format, 8 of data heading.
  Put(wav, 36 + static_cast<uint32_t>(data.size()), 4);
  wav += "WAVEfmt ";
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, 1, 2);  // mono
  Put(wav, kRate, 4);
  Put(wav, kRate * 2, 4);
  Put(wav, 2, 2);
  Put(wav, 16, 2);
  wav += "data";
  Put(wav, static_cast<uint32_t>(data.size()), 4);
  wav += data;
  std::ofstream file(path, std::ios::binary);
  file.write(wav.data(), static_cast<std::streamsize>(wav.size()));
  return static_cast<bool>(file);
}

}  // namespace tempodash::test
