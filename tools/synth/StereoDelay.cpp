/*
 * Turns a send buffer into its echoes alone, using two ring buffers, each one delay time long,
 * that feed each other.
 */
#include "tools/synth/StereoDelay.h"

#include <vector>

namespace tempodash::tools::synth {

void StereoDelay::Process(StereoBuffer& send) const {
  const size_t d = static_cast<size_t>(seconds_ * kSampleRate);
  if (d == 0) return;
  std::vector<float> bl(d, 0.0f), br(d, 0.0f);
  size_t pos = 0;
  float lowL = 0.0f, lowR = 0.0f;
  for (size_t i = 0; i < send.frames(); ++i) {
    const float inL = send.left[i], inR = send.right[i];
    const float outL = bl[pos], outR = br[pos];
    // Ping-pong: each side feeds the other, through a gentle low-pass.
    lowL += 0.45f * (outR - lowL);
    lowR += 0.45f * (outL - lowR);
    // Input enters on the left only, so a click returns on the left after d frames, on the right
    // after 2d and on the left again after 3d, softer and duller each time.
    bl[pos] = (inL + inR) * 0.5f + lowL * feedback_;
    br[pos] = lowR * feedback_;
    if (++pos == d) pos = 0;
    send.left[i] = outL;
    send.right[i] = outR;
  }
}

}  // namespace tempodash::tools::synth
