#include "tools/synth/Envelope.h"

#include <cmath>

namespace tempodash::tools::synth {

namespace {

double Held(const Envelope& e, double t) {
  if (t < e.attack) return t / e.attack;
  const double d = t - e.attack;
  return e.sustain + (1.0 - e.sustain) * std::exp(-4.0 * d / e.decay);
}

}  // namespace

double Envelope::At(double t, double held) const {
  if (t < 0.0) return 0.0;
  if (t < held) return Held(*this, t);
  const double r = t - held;
  if (r >= release) return 0.0;
  // Exponential fade that reaches exactly zero at the end of the release.
  const double fade = (std::exp(-5.0 * r / release) - std::exp(-5.0)) / (1.0 - std::exp(-5.0));
  return Held(*this, held) * fade;
}

}  // namespace tempodash::tools::synth
