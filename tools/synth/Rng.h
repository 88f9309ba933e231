#pragma once
// A tiny seeded generator (splitmix64) for everything the content tools make
// at random. Its sequence is fixed by its own code, unlike the standard
// library's distributions, so a song comes out byte for byte the same on every
// build and every machine.
#include <cstdint>

namespace tempodash::tools::synth {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Fraction in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  // Whole number in [lo, hi); lo when the range is empty.
  int Int(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo)); }
  bool Chance(double p) { return Uniform() < p; }
  // White noise sample in [-1, 1).
  float Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

 private:
  uint64_t state_;
};

}  // namespace tempodash::tools::synth
