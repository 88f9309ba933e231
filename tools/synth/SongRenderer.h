#pragma once
// Renders a composed song: every track through its instrument, then the mix.
#include "tools/synth/Score.h"
#include "tools/synth/SongDesign.h"
#include "tools/synth/StereoBuffer.h"

namespace tempodash::tools::synth {

class SongRenderer {
 public:
  explicit SongRenderer(const SongDesign& design) : design_(design) {}
  // The whole song, or only its first `maxSeconds` (with a short fade) when > 0.
  StereoBuffer Render(const Score& score, double maxSeconds = 0.0) const;

 private:
  const SongDesign& design_;
};

}  // namespace tempodash::tools::synth
