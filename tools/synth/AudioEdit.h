#pragma once
// Cuts, fades and loops of rendered audio: song previews and the menu loop.
#include "tools/synth/StereoBuffer.h"

namespace tempodash::tools::synth {

class AudioEdit {
 public:
  // [start, start + seconds) with linear fades at both ends.
  static StereoBuffer Cut(const StereoBuffer& in, double start, double seconds, double fadeIn, double fadeOut);
  // Folds everything after `loopSeconds` back onto the start, so the clip
  // loops without a gap or a click (the reverb tail continues into the repeat).
  static StereoBuffer Loop(const StereoBuffer& in, double loopSeconds);
};

}  // namespace tempodash::tools::synth
