/*
 * Computes low, band and high outputs together from one input sample and two integrator states.
 * Set replaces the coefficients but keeps those states, so the cutoff can move mid-signal. Low,
 * Band and High each advance the states, so call just one of them per sample.
 */
#include "tools/synth/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tempodash::tools::synth {

void Filter::Set(double cutoff, double q, double sampleRate) {
  // The tangent below grows without bound towards half the sample rate, hence the upper limit.
  cutoff = std::clamp(cutoff, 10.0, sampleRate * 0.45);
  const double g = std::tan(std::numbers::pi * cutoff / sampleRate);
  k_ = 1.0 / std::max(q, 0.1);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

void Filter::Tick(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  low_ = v2;
  band_ = v1;
  high_ = x - k_ * v1 - v2;
}

float Filter::Low(float x) {
  Tick(x);
  return static_cast<float>(low_);
}
float Filter::Band(float x) {
  Tick(x);
  return static_cast<float>(band_);
}
float Filter::High(float x) {
  Tick(x);
  return static_cast<float>(high_);
}

}  // namespace tempodash::tools::synth
