#pragma once
// Easy and hard from a song's own (normal) level, the same every time: easy
// leaves out every other plain note where nothing depends on it, hard puts a
// note between two catches wherever the reach rule leaves time for it. The
// road, the stars, the obstacles and every note of normal that guides the car
// (next to a star or an obstacle, the first after a pause) stay where they are,
// so all three difficulties drive the same road to the same song.
//
// The reach rule is levelgen's: a lane change of n lanes needs `reactMs +
// n * perLaneMs` milliseconds, and no more than `maxJump` lanes at once. Easy
// only ever widens the time between two catches, so it keeps whatever reach
// normal had; hard's added notes keep hard's reach on both sides.
#include <vector>

#include "data/LevelRecordKey.h"
#include "level/NoteData.h"

namespace tempodash {

class LevelVariant {
 public:
  struct Reach {
    int reactMs;
    int perLaneMs;
    int maxJump;
    int NeededGapMs(int lanes) const;
  };
  // levelgen's hard rules; the level tool's tests hold the two together.
  static constexpr Reach kHardReach{70, 90, 3};
  // A pause at least this long makes the next note the start of a phrase.
  static constexpr int kPhraseGapMs = 1000;
  // Hard adds no note within this much time of an obstacle.
  static constexpr int kObstacleClearMs = 300;
  // Nor between two catches further apart than this: a longer quiet is the song's.
  static constexpr int kLongestFilledGapMs = 2000;

  // The notes of `difficulty` from normal's notes (any order; the result is in
  // time order for easy and hard, and `normal` as it is for normal).
  static std::vector<NoteData> Derive(const std::vector<NoteData>& normal, LevelDifficulty difficulty);
  static std::vector<NoteData> Easy(const std::vector<NoteData>& normal);
  static std::vector<NoteData> Hard(const std::vector<NoteData>& normal, const Reach& reach = kHardReach);
  // Plain notes (NoteType::Normal) of a list.
  static int CountNotes(const std::vector<NoteData>& notes);
};

}  // namespace tempodash
