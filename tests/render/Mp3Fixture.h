#pragma once
// Songs for the audio tests, made the way the content build makes them:
// synthesised PCM encoded by LAME with the info tag, so a gapless decoder
// gives back exactly the frames that went in.
#include <lame.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace tempodash::test {

// Stereo 44.1 kHz: a soft tone under smoothed noise from a fixed seed, so no
// stretch of the song looks like another (a seek is located by its content).
inline std::vector<short> SweepPcm(double seconds) {
  const int rate = 44100;
  auto frames = static_cast<size_t>(seconds * rate);
  std::vector<short> pcm(frames * 2);
  uint32_t seed = 12345;
  double smooth = 0;
  for (size_t i = 0; i < frames; ++i) {
    seed = seed * 1664525u + 1013904223u;
    double noise = static_cast<double>(static_cast<int32_t>(seed >> 16) - 32768) / 32768.0;
    smooth = 0.8 * smooth + 0.2 * noise;
    double t = static_cast<double>(i) / rate;
    auto s = static_cast<short>(3000 * std::sin(2 * 3.14159265358979 * 220.0 * t) + 12000 * smooth);
    pcm[2 * i] = s;
    pcm[2 * i + 1] = static_cast<short>(s / 2);
  }
  return pcm;
}

inline bool WriteMp3(const std::filesystem::path& path, const std::vector<short>& stereo) {
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, 44100);
  lame_set_num_channels(lame, 2);
  lame_set_brate(lame, 192);
  lame_set_bWriteVbrTag(lame, 1);
  if (lame_init_params(lame) != 0) return false;
  FILE* f = std::fopen(path.string().c_str(), "wb+");
  if (!f) return false;
  std::vector<unsigned char> out(stereo.size() * 2 + 8192);
  int frames = static_cast<int>(stereo.size() / 2);
  std::vector<short> copy = stereo;
  int n = lame_encode_buffer_interleaved(lame, copy.data(), frames, out.data(), static_cast<int>(out.size()));
  if (n > 0) std::fwrite(out.data(), 1, static_cast<size_t>(n), f);
  n = lame_encode_flush(lame, out.data(), static_cast<int>(out.size()));
  if (n > 0) std::fwrite(out.data(), 1, static_cast<size_t>(n), f);
  lame_mp3_tags_fid(lame, f);
  std::fclose(f);
  lame_close(lame);
  return true;
}

// The offset (in frames, within ±`window`) at which `got` best matches `reference` around `at`.
inline long BestOffset(const std::vector<short>& reference, long at, const short* got, long frames, long window) {
  long best = 0;
  double bestScore = -1e300;
  for (long off = -window; off <= window; ++off) {
    long start = at + off;
    if (start < 0 || static_cast<size_t>((start + frames) * 2) > reference.size()) continue;
    double score = 0;
    for (long i = 0; i < frames; ++i) score += static_cast<double>(reference[2 * (start + i)]) * got[2 * i];
    if (score > bestScore) {
      bestScore = score;
      best = off;
    }
  }
  return best;
}

}  // namespace tempodash::test
