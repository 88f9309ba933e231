/*
 * Produces one waveform sample per call from a running phase, rounding off the jumps of saw and
 * square with a small correction around each edge. The stored phase moves on by frequency over
 * sample rate whatever the modulation.
 */
#include "tools/synth/Oscillator.h"

#include <cmath>
#include <numbers>

namespace tempodash::tools::synth {

namespace {

// Smooths the jump of a naive waveform at phase 0 so that it does not alias.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    // Runs from -1 at the jump to 0 one sample later; the branch below climbs from 0 to 1 just
    // before it. A saw therefore passes through 0 instead of leaping from 1 to -1.
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float Oscillator::Next(Wave wave, double freq, double sampleRate, double phaseMod) {
  const double dt = freq / sampleRate;
  double t = phase_;
  if (phaseMod != 0.0) {
    t += phaseMod;
    // Wraps negative offsets as well: -0.25 becomes 0.75.
    t -= std::floor(t);
  }
  double v = 0.0;
  switch (wave) {
    case Wave::Sine: v = std::sin(2.0 * std::numbers::pi * t); break;
    case Wave::Saw: v = 2.0 * t - 1.0 - Blep(t, dt); break;
    case Wave::Square: {
      v = t < 0.5 ? 1.0 : -1.0;
      v += Blep(t, dt);
      double t2 = t + 0.5;
      t2 -= std::floor(t2);
      // The falling edge at half a cycle needs the opposite sign.
      v -= Blep(t2, dt);
      break;
    }
    case Wave::Triangle: v = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t; break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  if (phase_ >= 1.0 || phase_ < 0.0) phase_ -= std::floor(phase_);
  return static_cast<float>(v);
}

}  // namespace tempodash::tools::synth
