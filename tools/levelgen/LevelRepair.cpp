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
      const bool near = IsMovingObstacle(cell) ? std::abs(d) <= kMovingWindowMs
                                               : d >= -kStaticBeforeMs && d <= kStaticAfterMs;
      if (!near) continue;
      cell = 0;
      changed = true;
    }
    if (Empty(row)) row.moveSpeed = 0.0f;
  }
  return changed;
}

bool LevelRepair::EaseNote(std::vector<NoteRow>& rows, int missMs) {
  // The missed note and the catchable note before it.
  NoteRow* missed = nullptr;
  size_t missedLane = 0;
  int previousLane = -1;
  for (NoteRow& row : rows) {
    for (size_t l = 0; l < row.lanes.size(); ++l) {
      if (!IsCatchable(row.lanes[l])) continue;
      if (row.time == missMs && !missed) {
        missed = &row;
        missedLane = l;
      } else if (row.time < missMs) {
        previousLane = static_cast<int>(l);
      }
    }
    if (row.time > missMs) break;
  }
  if (!missed) return false;
  const int type = missed->lanes[missedLane];
  missed->lanes[missedLane] = 0;
  if (previousLane >= 0 && previousLane != static_cast<int>(missedLane)) {
    const int eased = static_cast<int>(missedLane) + (previousLane < static_cast<int>(missedLane) ? -1 : 1);
    if (missed->lanes[static_cast<size_t>(eased)] == 0) missed->lanes[static_cast<size_t>(eased)] = type;
  }
  return true;
}

bool LevelRepair::Mend(std::vector<NoteRow>& rows, const AutoplayVerdict& verdict) {
  bool changed = false;
  if (verdict.crashMs >= 0) changed |= ClearObstacles(rows, verdict.crashMs);
  for (int m : verdict.missMs)
    if (!ClearObstacles(rows, m)) changed |= EaseNote(rows, m);
    else changed = true;
  std::erase_if(rows, Empty);
  return changed;
}

}  // namespace tempodash::tools::levelgen
