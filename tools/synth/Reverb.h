#pragma once
// A small room reverb after the well-known comb-and-allpass design: eight
// damped feedback combs and four allpasses per side, the right side slightly
// detuned for width. Processes a whole send buffer in place.
#include "tools/synth/StereoBuffer.h"

namespace tempodash::tools::synth {

class Reverb {
 public:
  Reverb(float roomSize, float damping) : room_(roomSize), damp_(damping) {}
  // Replaces `send` with the wet signal.
  void Process(StereoBuffer& send) const;

 private:
  float room_, damp_;
};

}  // namespace tempodash::tools::synth
