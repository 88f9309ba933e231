#pragma once
// The engine's one random generator. Seedable so that a headless run with the
// same seed places the same scenery, robots and rewards.
//   Range(int, int)     -> whole number in [min, max)   (max itself never comes out)
//   Range(float, float) -> fraction in [min, max]       (both ends possible)
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Whole number from the half-open range [minInclusive, maxExclusive); returns
  // minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Fraction from the closed range [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Fraction in [0, 1].
  static float Value();
  static std::mt19937_64& Generator();
};

}  // namespace engine
