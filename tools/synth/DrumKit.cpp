/*
 * Turns drum hits into sound by synthesising every sample, with no recordings involved. RenderAll
 * hands each hit and its list position to Render, which seeds a noise generator, picks a duration
 * and filter setting for the drum, then computes the voice sample by sample and mixes it into the
 * shared output at the hit's velocity and pan. Oscillators, filters and noise are local to one
 * hit, so hits do not influence each other and the kit itself stays unchanged.
 */
#include "tools/synth/DrumKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Filter.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Rng.h"

namespace tempodash::tools::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The six inharmonic square waves of a classic drum machine's cymbals.
constexpr double kMetal[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};

}  // namespace

void DrumKit::RenderAll(const std::vector<DrumHit>& hits, StereoBuffer& out) const {
  // The list position seeds the noise, so inserting or reordering hits changes the noise of those
  // that move.
  for (size_t i = 0; i < hits.size(); ++i) Render(hits[i], out, i);
}

void DrumKit::Render(const DrumHit& hit, StereoBuffer& out, uint64_t hitIndex) const {
  const double sr = kSampleRate;
  // Kit seed, position and drum kind together fix the noise: repeated hits differ, yet rendering
  // the same list again gives the same samples. Reordering the Drum enum would alter it too.
  Rng rng(seed_ * 7919u + hitIndex * 104729u + static_cast<uint64_t>(hit.drum));
  const size_t first = static_cast<size_t>(std::max(0.0, hit.time * sr));
  Filter f1, f2;
  double seconds = 0.5;
  switch (hit.drum) {
    // The length must outlast the decay used below, or the tail is cut audibly. With kickDecay
    // 0.42 the kick runs 0.924 s against a 0.189 s time constant, ending below 1% of its level.
    case Drum::Kick: seconds = tone_.kickDecay * 2.2; break;
    case Drum::Snare: seconds = tone_.snareDecay * 3.0; break;
    case Drum::Clap: seconds = 0.35; break;
    case Drum::HatClosed: seconds = tone_.hatDecay * 4.0; break;
    case Drum::HatOpen: seconds = 0.6; break;
    case Drum::Crash: seconds = 2.6; break;
    case Drum::Shaker: seconds = 0.12; break;
    case Drum::Rim: seconds = 0.08; break;
    case Drum::Riser: seconds = hit.length; break;
    case Drum::Tom: seconds = 0.5; break;
  }
  const size_t count = static_cast<size_t>(seconds * sr);
  double phase = 0.0;
  Oscillator metal[6];
  if (hit.drum == Drum::HatClosed || hit.drum == Drum::HatOpen) f1.Set(tone_.hatCutoff, 0.8, sr);
  if (hit.drum == Drum::Crash) f1.Set(5200.0, 0.7, sr);
  if (hit.drum == Drum::Snare) f1.Set(5000.0, 0.6, sr);
  if (hit.drum == Drum::Clap) f1.Set(1300.0, 1.6, sr);
  if (hit.drum == Drum::Shaker) f1.Set(9000.0, 1.2, sr);
  if (hit.drum == Drum::Rim) f1.Set(1900.0, 4.0, sr);

  for (size_t i = 0; i < count; ++i) {
    const double t = i / sr;
    double v = 0.0;
    switch (hit.drum) {
      case Drum::Kick: {
        double freq = tone_.kickLow + (tone_.kickHigh - tone_.kickLow) * std::exp(-t / tone_.kickSweep);
        // Summing the frequency step by step keeps the sine continuous while the pitch falls; with
        // the default tone it drops from 150 Hz to about 85 Hz after 0.045 s.
        phase += freq / sr;
        double body = std::sin(kTwoPi * phase) * std::exp(-t / (tone_.kickDecay * 0.45));
        double click = t < 0.004 ? rng.Noise() * (1.0 - t / 0.004) * 0.3 : 0.0;
        v = std::tanh(1.6 * body) * tone_.kickGain + click;
        break;
      }
      case Drum::Tom: {
        double freq = 110.0 + 60.0 * std::exp(-t / 0.08);
        phase += freq / sr;
        v = std::sin(kTwoPi * phase) * std::exp(-t / 0.16) * 0.55;
        break;
      }
      case Drum::Snare: {
        phase += tone_.snareTone * (1.0 + 0.3 * std::exp(-t / 0.01)) / sr;
        double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.05) * 0.6;
        double noise = f1.High(rng.Noise()) * std::exp(-t / (tone_.snareDecay * 0.5));
        v = (body + noise) * tone_.snareGain;
        break;
      }
      case Drum::Clap: {
        // Three quick bursts, then a diffuse tail: hands that do not quite agree.
        double env = 0.0;
        for (double b : {0.0, 0.011, 0.022})
          if (t >= b) env = std::max(env, std::exp(-(t - b) / 0.006));
        // Taking the maximum, not the sum, keeps the envelope at or below 1 where bursts and tail
        // overlap.
        if (t >= 0.03) env = std::max(env, 0.7 * std::exp(-(t - 0.03) / 0.09));
        v = f1.Band(rng.Noise()) * env * tone_.clapGain * 2.2;
        break;
      }
      case Drum::HatClosed:
      case Drum::HatOpen:
      case Drum::Crash: {
        double m = 0.0;
        double mult = hit.drum == Drum::Crash ? 1.7 : 1.0;
        for (int k = 0; k < 6; ++k) m += metal[k].Next(Wave::Square, kMetal[k] * mult * 2.0, sr);
        double mix = m / 6.0 * 0.6 + rng.Noise() * 0.7;
        double decay = hit.drum == Drum::HatClosed ? tone_.hatDecay : hit.drum == Drum::HatOpen ? 0.18 : 0.8;
        double g = hit.drum == Drum::Crash ? 0.5 : 1.0;
        v = f1.High(static_cast<float>(mix)) * std::exp(-t / decay) * tone_.hatGain * g * 1.6;
        break;
      }
      case Drum::Shaker: {
        double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.04);
        v = f1.High(rng.Noise()) * env * tone_.hatGain * 1.3;
        break;
      }
      case Drum::Rim: {
        v = f1.Band(rng.Noise() * 0.5f + static_cast<float>(std::sin(kTwoPi * 820.0 * t))) * std::exp(-t / 0.012) * 0.5;
        break;
      }
      case Drum::Riser: {
        double x = t / seconds;
        // Refreshed every 16 samples to save work, starting at i = 0 so the filter is set before
        // its first use. The cutoff rises exponentially: 300 Hz, about 1643 Hz halfway, 9000 Hz at
        // the end.
        if ((i & 15) == 0) f1.Set(300.0 * std::pow(30.0, x), 2.0, sr);
        v = f1.Band(rng.Noise()) * x * x * 0.35;
        break;
      }
    }
    out.Add(first + i, static_cast<float>(v * hit.velocity), hit.pan);
  }
}

}  // namespace tempodash::tools::synth
