#pragma once
// Sums the tracks of a song: per-track gain, sends to a shared reverb and echo,
// and sidechain ducking from the kick (the pumping that makes a dance beat
// breathe). Finish() adds the effect returns and brings the master to a fixed
// peak through a soft saturator.
#include <vector>

#include "tools/synth/StereoBuffer.h"

namespace tempodash::tools::synth {

struct TrackMix {
  float gain = 1.0f;
  float reverb = 0.0f;  // send level
  float delay = 0.0f;  // send level
  float duck = 0.0f;  // 0 = untouched by the kick, 1 = fully ducked at each kick
};

class Mixer {
 public:
  Mixer(size_t frames, double delaySeconds, float delayFeedback, float roomSize, float damping);
  // Ducking follows these kick times (seconds); `release` is how long a duck lasts.
  void SetKicks(const std::vector<double>& kickTimes, double release);
  void Add(const StereoBuffer& track, const TrackMix& mix);
  StereoBuffer Finish(float peak = 0.9f);

 private:
  StereoBuffer dry_, reverbSend_, delaySend_;
  std::vector<float> duck_;
  double delaySeconds_;
  float delayFeedback_, room_, damp_;
};

}  // namespace tempodash::tools::synth
