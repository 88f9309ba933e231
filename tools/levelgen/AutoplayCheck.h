#pragma once
// Plays a level headless with the autoplay bot, in this process, and tells
// whether it was won without a miss and, when not, where the bot failed: the
// time of every missed note and of the crash. The run keeps its record in a
// scratch folder of its own, removed afterwards, so a check never touches the
// player's data. `check` and the level generator both run it; the generator
// uses the failure times to repair the spots before it writes a level.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/JsonText.h"

namespace tempodash::tools::levelgen {

struct AutoplayVerdict {
  bool started = false;  // false: the level could not make a run (`error` says why)
  bool winnable = false;  // won without a miss
  std::string error;
  std::vector<int> missMs;  // song time of each missed note
  int crashMs = -1;  // song time of the crash, -1 when the car never crashed
  Json result;  // the run's figures as the headless runner reports them
};

class AutoplayCheck {
 public:
  // Log lines of the run go to `log` (null: dropped).
  static AutoplayVerdict Play(const Json& notes, const Json& terrain, int endMs, uint64_t seed, std::ostream* log);
};

}  // namespace tempodash::tools::levelgen
