/*
 * Keeps the tuning table of the three difficulties and applies its reach rule both ways: the gap a
 * lane change needs, and the widest change a gap allows.
 */
#include "tools/levelgen/DifficultyRules.h"

#include <cstdlib>

namespace tempodash::tools::levelgen {

const DifficultyRules* DifficultyRules::Find(const std::string& name) {
  static const DifficultyRules easy{"easy", 200, 150, 1, false, false, 0.25, 0.10, 1, 0.0, false, 40.0, 0.6};
  static const DifficultyRules normal{"normal", 120, 110, 2, true, false, 0.35, 0.22, 2, 0.35, false, 46.0, 0.85};
  static const DifficultyRules hard{"hard", 70, 90, 3, true, true, 0.4, 0.32, 3, 0.6, true, 52.0, 1.0};
  if (name == "easy") return &easy;
  if (name == "normal") return &normal;
  if (name == "hard") return &hard;
  return nullptr;
}

int DifficultyRules::NeededGapMs(int lanes) const {
  lanes = std::abs(lanes);
  return lanes == 0 ? 0 : reactMs + perLaneMs * lanes;
}

// On hard, a 300 ms gap gives 2: two lanes need 70 + 180 = 250 ms, three need 340.
int DifficultyRules::MaxLaneChange(int gapMs) const {
  int n = 0;
  while (n < maxJump && NeededGapMs(n + 1) <= gapMs) ++n;
  return n;
}

}  // namespace tempodash::tools::levelgen
