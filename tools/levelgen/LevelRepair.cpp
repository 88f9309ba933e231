/*
 * Edits the planned rows around the spots where the bot failed. For each failure the mends are
 * tried in a fixed order: clear obstacles, then cut a jump, then move or drop the missed note. The
 * first that applies ends the search, and whether it was enough is left to the next play. The
 * caller must turn the rows into Json again afterwards.
 */
#include "tools/levelgen/LevelRepair.h"

#include <algorithm>
#include <cstdlib>

namespace tempodash::tools::levelgen {

namespace {

bool Empty(const NoteRow& row) {
  return std::all_of(row.lanes.begin(), row.lanes.end(), [](int t) { return t == 0; });
}

}  // namespace

bool LevelRepair::ClearObstacles(std::vector<NoteRow>& rows, int failMs) {
  bool changed = false;
  for (NoteRow& row : rows) {
    const int d = row.time - failMs;
    for (int& cell : row.lanes) {
      if (!IsObstacle(cell)) continue;
      const bool near =
          IsMovingObstacle(cell) ? std::abs(d) <= kMovingWindowMs : d >= -kStaticBeforeMs && d <= kStaticAfterMs;
      if (!near) continue;
      cell = 0;
      changed = true;
    }
    if (Empty(row)) row.moveSpeed = 0.0f;
  }
  return changed;
}

// The same reach test as in LevelFiles::Check, on rows instead of Json. The two must agree, or a
// mend accepted here is refused there. Lanes count from 0 here and from 1 there, which leaves the
// differences equal.
bool LevelRepair::KeepsReach(const std::vector<NoteRow>& rows, const DifficultyRules& rules) {
  int lastTime = 0, lastLane = -1;
  for (const NoteRow& row : rows)
    for (int l = 0; l < static_cast<int>(row.lanes.size()); ++l) {
      if (!IsCatchable(row.lanes[static_cast<size_t>(l)])) continue;
      if (lastLane >= 0) {
        const int change = std::abs(l - lastLane);
        if (change > rules.maxJump || row.time - lastTime < rules.NeededGapMs(change)) return false;
      }
      lastTime = row.time;
      lastLane = l;
    }
  return true;
}

bool LevelRepair::EaseNote(std::vector<NoteRow>& rows, int missMs, const DifficultyRules& rules) {
  // The missed note and the catchable note before it.
  size_t missedRow = rows.size(), missedLane = 0;
  int previousLane = -1;
  for (size_t r = 0; r < rows.size() && rows[r].time <= missMs; ++r)
    for (size_t l = 0; l < rows[r].lanes.size(); ++l) {
      if (!IsCatchable(rows[r].lanes[l])) continue;
      // The times must be equal; a miss that matches no row with a catchable note changes nothing.
      if (rows[r].time == missMs && missedRow == rows.size()) {
        missedRow = r;
        missedLane = l;
      } else if (rows[r].time < missMs) {
        previousLane = static_cast<int>(l);
      }
    }
  if (missedRow == rows.size()) return false;
  const int type = rows[missedRow].lanes[missedLane];
  const int lane = static_cast<int>(missedLane);
  // Lanes to try, the easiest first (nearest the previous note's), then dropping the note (-1).
  std::vector<int> choices;
  const int from = previousLane >= 0 ? previousLane : lane;
  // Previous lane 0 and missed lane 3 give the order 2, 1, 0, drop, 4. With no note before, `from`
  // is the lane itself, so no lane is nearer and dropping comes first.
  for (int l = 0; l < 5; ++l)
    if (l != lane && std::abs(l - from) < std::abs(lane - from)) choices.push_back(l);
  std::sort(choices.begin(), choices.end(), [&](int x, int y) { return std::abs(x - lane) < std::abs(y - lane); });
  choices.push_back(-1);
  for (int l = 0; l < 5; ++l)
    if (l != lane && std::abs(l - from) >= std::abs(lane - from)) choices.push_back(l);
  const std::vector<NoteRow> original = rows;
  for (int choice : choices) {
    rows = original;
    std::array<int, 5>& cells = rows[missedRow].lanes;
    cells[missedLane] = 0;
    if (choice >= 0) {
      if (cells[static_cast<size_t>(choice)] != 0) continue;
      cells[static_cast<size_t>(choice)] = type;
    }
    // Dropping can fail this too: with notes on lanes 0, 2 and 4, losing the middle one leaves a
    // change of 4 lanes, too far where maxJump is 3.
    if (KeepsReach(rows, rules)) return true;
  }
  rows = original;
  rows[missedRow].lanes[missedLane] = 0;
  return true;  // dropped: the generator's own check says what broke
}

bool LevelRepair::ShortenJump(std::vector<TerrainRow>& terrain, int failMs, const DifficultyRules& rules) {
  for (size_t first = 1; first < terrain.size(); ++first) {
    if (terrain[first].type != TerrainType::JUMP || terrain[first - 1].type == TerrainType::JUMP) continue;
    size_t last = first;
    while (last + 1 < terrain.size() && terrain[last + 1].type == TerrainType::JUMP) ++last;
    const int takeOff = terrain[first - 1].time, landing = terrain[last].time;
    if (failMs < takeOff - kJumpBeforeMs || failMs > landing + kJumpAfterMs) {
      first = last;
      continue;
    }
    // The take-off arc is fixed: the jump must stay as long as the level generator makes the shortest one.
    const int shortest = static_cast<int>(std::max(1.1, 50.0 / rules.runSpeed) * 1000.0);
    const bool pipeAfter = last + 1 < terrain.size() && terrain[last + 1].type != TerrainType::LINE;
    // Turning the last row to LINE lands the jump one row earlier. At 40 units per second the
    // shortest jump is 1250 ms: with take-off at 10000, rows at 10800, 11300 and 11800 and a LINE
    // after them, the first cut leaves 1300 ms, and a second call flattens the whole jump.
    if (last > first && !pipeAfter && terrain[last - 1].time - takeOff >= shortest) {
      terrain[last].type = TerrainType::LINE;
    } else {
      for (size_t k = first; k <= last; ++k) terrain[k].type = TerrainType::LINE;
    }
    return true;
  }
  return false;
}

bool LevelRepair::Mend(std::vector<NoteRow>& rows, std::vector<TerrainRow>& terrain, const AutoplayVerdict& verdict,
                       const DifficultyRules& rules) {
  bool changed = false;
  auto spot = [&](int ms, bool missed) {
    if (ClearObstacles(rows, ms)) return true;
    if (ShortenJump(terrain, ms, rules)) return true;
    return missed && EaseNote(rows, ms, rules);
  };
  // A crash names no missed note, so EaseNote is left out.
  if (verdict.crashMs >= 0) changed |= spot(verdict.crashMs, false);
  for (int m : verdict.missMs) changed |= spot(m, true);
  std::erase_if(rows, Empty);
  return changed;
}

bool LevelRepair::Mend(std::vector<NoteRow>& rows, const AutoplayVerdict& verdict, const DifficultyRules& rules) {
  // With no terrain rows ShortenJump returns false, so a miss with no obstacle near goes straight
  // to EaseNote.
  std::vector<TerrainRow> noJumps;
  return Mend(rows, noJumps, verdict, rules);
}

}  // namespace tempodash::tools::levelgen
