/*
 * Derive picks the notes for a difficulty, and both Easy and Hard first sort a copy by time, so
 * their input may come in any order. Easy walks the level row by row, a row being all records of
 * one time, and marks which to keep. Hard walks neighbouring pairs of catches and collects new
 * notes in a separate list, merged and sorted at the end. Neither draws random numbers, so equal
 * input gives equal output.
 */
#include "level/LevelVariant.h"

#include <algorithm>
#include <cstdlib>

#include "level/NoteType.h"

namespace tempodash {

namespace {

bool IsCatch(const NoteData& n) {
  // Both range tests depend on the order of the NoteType values; coins fall in neither range.
  return n.Type >= static_cast<int32_t>(NoteType::Normal) && n.Type <= static_cast<int32_t>(NoteType::MoreHit);
}
bool IsPlain(const NoteData& n) { return n.Type == static_cast<int32_t>(NoteType::Normal); }
bool IsObstacle(const NoteData& n) {
  return n.Type >= static_cast<int32_t>(NoteType::Boom) && n.Type <= static_cast<int32_t>(NoteType::WindMill);
}

std::vector<NoteData> ByTime(std::vector<NoteData> notes) {
  // A stable sort keeps records of the same time in their given order, so the result is
  // repeatable.
  std::stable_sort(notes.begin(), notes.end(), [](const NoteData& a, const NoteData& b) { return a.Time < b.Time; });
  return notes;
}

// A plain note within this much time of a star, an obstacle or any other
// object guides the car to it or past it.
constexpr int kGuideMs = 200;
// Hard's added notes keep at least this much time from their neighbours.
constexpr int kMinSpacingMs = 150;

}  // namespace

int LevelVariant::Reach::NeededGapMs(int lanes) const {
  lanes = std::abs(lanes);
  // With kHardReach, two lanes need 70 + 2 * 90 = 250 ms.
  return lanes == 0 ? 0 : reactMs + perLaneMs * lanes;
}

int LevelVariant::CountNotes(const std::vector<NoteData>& notes) {
  return static_cast<int>(std::count_if(notes.begin(), notes.end(), IsPlain));
}

std::vector<NoteData> LevelVariant::Derive(const std::vector<NoteData>& normal, LevelDifficulty difficulty) {
  switch (difficulty) {
    case LevelDifficulty::Easy: return Easy(normal);
    case LevelDifficulty::Hard: return Hard(normal);
    case LevelDifficulty::Normal: break;
  }
  return normal;
}

std::vector<NoteData> LevelVariant::Easy(const std::vector<NoteData>& normal) {
  const std::vector<NoteData> notes = ByTime(normal);
  std::vector<bool> keep(notes.size(), true);
  int previousCatch = -1;  // time of the last catch before the row at hand
  bool keptLast = false;
  for (size_t i = 0; i < notes.size();) {
    const int32_t time = notes[i].Time;
    size_t end = i;
    while (end < notes.size() && notes[end].Time == time) ++end;
    int plain = 0, others = 0;
    for (size_t k = i; k < end; ++k) (IsPlain(notes[k]) ? plain : others) += 1;
    // Only a row holding a single plain note and nothing else can be dropped.
    if (plain == 1 && others == 0) {
      bool guide = previousCatch < 0 || time - previousCatch >= kPhraseGapMs;
      for (const NoteData& n : notes)
        if (!IsPlain(n) && std::abs(n.Time - time) <= kGuideMs) guide = true;
      // A note goes only if the last plain row stayed, so two in a row are never dropped. Plain
      // notes at 0, 400, 800 and 1200 leave 0 and 800.
      const bool kept = guide || !keptLast;
      for (size_t k = i; k < end; ++k) keep[k] = kept;
      keptLast = kept;
    } else if (plain > 0) {
      keptLast = true;
    }
    // Dropped catches count too, so pauses are measured in the normal level and not in the thinned
    // one.
    for (size_t k = i; k < end; ++k)
      if (IsCatch(notes[k])) previousCatch = time;
    i = end;
  }
  std::vector<NoteData> out;
  out.reserve(notes.size());
  for (size_t i = 0; i < notes.size(); ++i)
    if (keep[i]) out.push_back(notes[i]);
  return out;
}

std::vector<NoteData> LevelVariant::Hard(const std::vector<NoteData>& normal, const Reach& reach) {
  std::vector<NoteData> notes = ByTime(normal);
  // These pointers lead into notes, which therefore must not grow until the loop below is done.
  std::vector<const NoteData*> catches;
  for (const NoteData& n : notes)
    if (IsCatch(n)) catches.push_back(&n);
  // True if no other catch shares this one's time; otherwise the lane to leave from or reach would
  // be ambiguous.
  auto alone = [&](size_t c) {
    return (c == 0 || catches[c - 1]->Time != catches[c]->Time) &&
           (c + 1 == catches.size() || catches[c + 1]->Time != catches[c]->Time);
  };
  auto clearOfObstacles = [&](int32_t from, int32_t to) {
    return std::none_of(notes.begin(), notes.end(), [&](const NoteData& n) {
      return IsObstacle(n) && n.Time >= from - kObstacleClearMs && n.Time <= to + kObstacleClearMs;
    });
  };
  std::vector<NoteData> added;
  for (size_t c = 0; c + 1 < catches.size(); ++c) {
    const NoteData& a = *catches[c];
    const NoteData& b = *catches[c + 1];
    const int gap = b.Time - a.Time;
    // Only between two plain notes: a star keeps its own approach.
    if (!IsPlain(a) || !IsPlain(b)) continue;
    if (gap < 2 * kMinSpacingMs || gap > kLongestFilledGapMs || !alone(c) || !alone(c + 1)) continue;
    if (!clearOfObstacles(a.Time, b.Time)) continue;
    // An odd gap gives the spare millisecond to the second half.
    const int first = gap / 2, second = gap - first;
    // From lane 2 to 5 the difference is 3 and its half rounds towards zero to 1, so the new note
    // lies on lane 3.
    const int lanes = b.Path - a.Path;
    // On one lane the added note steps aside (towards the middle) and back;
    // across lanes it takes the first half of the way.
    int lane = lanes == 0 ? a.Path + (a.Path <= 3 ? 1 : -1) : a.Path + lanes / 2;
    // A side step needs 160 ms each way, so on one lane a gap of 300 is too short and the note
    // stays on that lane, while 320 is enough.
    if (reach.NeededGapMs(lane - a.Path) > first || reach.NeededGapMs(b.Path - lane) > second) {
      if (lanes != 0) continue;
      lane = a.Path;
    }
    if (std::abs(lane - a.Path) > reach.maxJump || std::abs(b.Path - lane) > reach.maxJump) continue;
    NoteData note;
    note.Time = a.Time + first;
    note.Path = lane;
    note.Type = static_cast<int32_t>(NoteType::Normal);
    added.push_back(note);
  }
  notes.insert(notes.end(), added.begin(), added.end());
  return ByTime(std::move(notes));
}

}  // namespace tempodash
