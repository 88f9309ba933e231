#pragma once
// Synthesised drum voices: an analogue-style kick (pitch-swept sine with a
// click), snare (tone plus filtered noise), clap (noise bursts), closed and
// open hats and a crash (metallic square cluster plus noise), a shaker, a rim
// click, and the noise riser that lifts a build-up into its drop.
#include <cstdint>
#include <vector>

#include "tools/synth/StereoBuffer.h"

namespace tempodash::tools::synth {

enum class Drum { Kick, Snare, Clap, HatClosed, HatOpen, Crash, Shaker, Rim, Riser, Tom };

struct DrumHit {
  double time = 0;  // seconds
  Drum drum = Drum::Kick;
  float velocity = 1.0f;
  double length = 0.0;  // seconds, for the riser
  float pan = 0.0f;
};

// The kit's tone: set per song so that each has its own drum sound.
struct DrumTone {
  double kickHigh = 150.0, kickLow = 48.0;  // Hz at the start and the end of the sweep
  double kickSweep = 0.045;  // seconds of the pitch sweep
  double kickDecay = 0.42;  // seconds
  double snareTone = 190.0;  // Hz
  double snareDecay = 0.16;
  double hatDecay = 0.045;
  double hatCutoff = 7500.0;
  float kickGain = 0.9f, snareGain = 0.45f, hatGain = 0.16f, clapGain = 0.4f;
};

class DrumKit {
 public:
  DrumKit(DrumTone tone, uint64_t seed) : tone_(tone), seed_(seed) {}
  void Render(const DrumHit& hit, StereoBuffer& out, uint64_t hitIndex) const;
  void RenderAll(const std::vector<DrumHit>& hits, StereoBuffer& out) const;

 private:
  DrumTone tone_;
  uint64_t seed_;
};

}  // namespace tempodash::tools::synth
