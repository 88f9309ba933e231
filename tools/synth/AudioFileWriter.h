#pragma once
// Writes rendered audio to disk: MP3 through LAME (with the info tag that
// records the encoder delay and padding, so decoders that honour it give back
// exactly the rendered number of samples) and 16-bit PCM WAV. Both are written
// atomically: a killed build leaves no half-written file behind.
#include <string>

#include "tools/synth/StereoBuffer.h"

namespace tempodash::tools::synth {

class AudioFileWriter {
 public:
  // False with `error` set on failure. `kbps` is the constant bit rate.
  static bool WriteMp3(const std::string& path, const StereoBuffer& audio, int kbps, std::string& error);
  static bool WriteWav(const std::string& path, const StereoBuffer& audio, bool mono, std::string& error);
  // Float to 16-bit with rounding and clipping; deterministic.
  static short ToPcm(float v);
};

}  // namespace tempodash::tools::synth
