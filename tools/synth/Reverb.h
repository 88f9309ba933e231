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

// Tempo-synced ping-pong echo with a darkened feedback path.
class StereoDelay {
 public:
  StereoDelay(double seconds, float feedback) : seconds_(seconds), feedback_(feedback) {}
  void Process(StereoBuffer& send) const;

 private:
  double seconds_;
  float feedback_;
};

}  // namespace tempodash::tools::synth
