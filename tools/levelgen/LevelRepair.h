#pragma once
// Mends the spots of a generated level where the autoplay bot failed, so that
// the generator only ever writes a level the bot wins without a miss. Around
// each crash or missed note it first takes away the obstacles that stood in
// the way (a moving one sweeps a wide window, so it goes when it is near);
// where no obstacle was near, the lane change into the missed note is eased
// (the smallest easing first), or else the note is dropped or moved to
// another lane, whichever first keeps every note within reach of the one
// before it. A failure on a jump, or just after its landing, with no obstacle
// to take away, shortens the jump by its last row, or flattens it to open road
// when it is as short as its arc allows or a pipe follows it.
#include <string>
#include <vector>

#include "tools/levelgen/AutoplayCheck.h"
#include "tools/levelgen/DifficultyRules.h"
#include "tools/levelgen/LevelTypes.h"

namespace tempodash::tools::levelgen {

class LevelRepair {
 public:
  // Obstacles within these windows of a failure are removed.
  static constexpr int kStaticBeforeMs = 800;
  static constexpr int kStaticAfterMs = 400;
  static constexpr int kMovingWindowMs = 1600;

  // A failure this long before a take-off or after a landing counts as the jump's.
  static constexpr int kJumpBeforeMs = 500;
  static constexpr int kJumpAfterMs = 1500;

  // Changes `rows` (and `terrain`, at jumps) at every failure of `verdict`; false when no change was possible.
  static bool Mend(std::vector<NoteRow>& rows, std::vector<TerrainRow>& terrain, const AutoplayVerdict& verdict,
                   const DifficultyRules& rules);
  static bool Mend(std::vector<NoteRow>& rows, const AutoplayVerdict& verdict, const DifficultyRules& rules);
  // Shortens or flattens the jump around `failMs`; false when there is none.
  static bool ShortenJump(std::vector<TerrainRow>& terrain, int failMs, const DifficultyRules& rules);
  // Whether every catchable note is within reach of the one before it.
  static bool KeepsReach(const std::vector<NoteRow>& rows, const DifficultyRules& rules);

 private:
  static bool ClearObstacles(std::vector<NoteRow>& rows, int failMs);
  static bool EaseNote(std::vector<NoteRow>& rows, int missMs, const DifficultyRules& rules);
};

}  // namespace tempodash::tools::levelgen
