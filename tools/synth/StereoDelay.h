#pragma once
// Tempo-synced ping-pong echo with a darkened feedback path. Processes a whole
// send buffer in place.
#include "tools/synth/StereoBuffer.h"

namespace tempodash::tools::synth {

class StereoDelay {
 public:
  StereoDelay(double seconds, float feedback) : seconds_(seconds), feedback_(feedback) {}
  // Replaces `send` with the echoes.
  void Process(StereoBuffer& send) const;

 private:
  double seconds_;
  float feedback_;
};

}  // namespace tempodash::tools::synth
