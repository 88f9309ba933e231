/*
 * Draws every number from one shared generator, which starts from a fixed seed, so the same calls
 * in the same order repeat until InitState reseeds it.
 */
#include "engine/util/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator(20261222u);
  return generator;
}

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus 1: (0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(Generator());
}

float Random::Value() {
  // 24 random bits over 2^24 gives both 0 and 1 exactly.
  uint64_t bits = Generator()() >> 40;
  // The divisor is the largest 24-bit number, so the top draw gives exactly 1.
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
