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

// Cuts, fades and loops of rendered audio.
class AudioEdit {
 public:
  // [start, start + seconds) with linear fades at both ends.
  static StereoBuffer Cut(const StereoBuffer& in, double start, double seconds, double fadeIn, double fadeOut);
  // Folds everything after `loopSeconds` back onto the start, so the clip
  // loops without a gap or a click (the reverb tail continues into the repeat).
  static StereoBuffer Loop(const StereoBuffer& in, double loopSeconds);
};

}  // namespace tempodash::tools::synth
