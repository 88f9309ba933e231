// Easy and hard made from a song's normal level: what each keeps, leaves out
// and adds on small hand-made levels, and, for every built-in song, that the
// autoplay bot wins both without a miss with fewer notes on easy and more on
// hard than on normal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "level/LevelVariant.h"
#include "level/NoteType.h"
#include "tests/level/HeadlessProgram.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {
namespace {

constexpr int kNote = static_cast<int>(NoteType::Normal);
constexpr int kStar = static_cast<int>(NoteType::Star);
constexpr int kBomb = static_cast<int>(NoteType::Boom);

// Sets only time, lane and type; the other fields keep the defaults of NoteData.
NoteData At(int time, int lane, int type = kNote) {
  NoteData n;
  n.Time = time;
  n.Path = lane;
  n.Type = type;
  return n;
}

struct Placed {
  int time, lane, type;
  bool operator==(const Placed&) const = default;
};
// Reduces notes to the three values compared here but keeps their order, so a reordered level does
// not compare equal.
std::vector<Placed> Placing(const std::vector<NoteData>& notes) {
  std::vector<Placed> out;
  for (const NoteData& n : notes) out.push_back({n.Time, n.Path, n.Type});
  return out;
}
bool Has(const std::vector<NoteData>& notes, int time, int lane, int type = kNote) {
  return std::any_of(notes.begin(), notes.end(),
                     [&](const NoteData& n) { return n.Time == time && n.Path == lane && n.Type == type; });
}

TEST(LevelVariant, EasyLeavesOutEveryOtherNoteThatGuidesNothing) {
  // Notes every 400 ms; a star at 2000, a bomb beside the note at 3200 and
  // one 150 ms after the note at 4400, a pause before 6000, and two notes on
  // one row at 6800.
  std::vector<NoteData> normal;
  // The lane follows from the time: 400 gives 1 + 1 % 5 = 2, 1600 gives 5, and 2000 wraps round to
  // 1. The lanes in the table of cases below come from this.
  for (int t = 400; t <= 4800; t += 400) normal.push_back(At(t, 1 + (t / 400) % 5));
  // Appended after the note at 4800, so the list is not in time order, and Easy has to give the
  // right result without relying on a sorted input.
  normal.push_back(At(2000, 4, kStar));
  normal.push_back(At(3200, 5, kBomb));
  normal.push_back(At(4550, 5, kBomb));
  for (int t = 6000; t <= 7200; t += 400) normal.push_back(At(t, 2));
  normal.push_back(At(6800, 4));

  const std::vector<NoteData> easy = LevelVariant::Easy(normal);
  EXPECT_LT(LevelVariant::CountNotes(easy), LevelVariant::CountNotes(normal));
  // Lists all 17 plain notes, of which 10 are kept. Leaving out every other note is not a fixed
  // count: the note at 2800 is kept in its turn, the one at 3200 is kept as well for its bomb, and
  // the alternation then goes on from there, dropping 3600.
  struct Case {
    int time, lane;
    bool kept;
    const char* why;
  } cases[] = {
      {400, 2, true, "the first note"},           {800, 3, false, "after a kept note"},
      {1200, 4, true, "after a left-out one"},    {1600, 5, false, "after a kept note"},
      {2000, 1, true, "on the star's row"},       {2400, 2, false, "after the star's row"},
      {2800, 3, true, "after a left-out one"},    {3200, 4, true, "on the bomb's row"},
      {3600, 5, false, "after a kept note"},      {4000, 1, true, "after a left-out one"},
      {4400, 2, true, "150 ms before a bomb"},    {4800, 3, false, "after a kept note"},
      {6000, 2, true, "the first after a pause"}, {6400, 2, false, "after a kept note"},
      {6800, 2, true, "one of a row of two"},     {6800, 4, true, "one of a row of two"},
      {7200, 2, false, "after a kept row"},
  };
  for (const Case& c : cases) EXPECT_EQ(Has(easy, c.time, c.lane), c.kept) << c.time << " ms: " << c.why;
  EXPECT_TRUE(Has(easy, 2000, 4, kStar));
  EXPECT_TRUE(Has(easy, 3200, 5, kBomb));
  EXPECT_EQ(Placing(LevelVariant::Easy(normal)), Placing(easy)) << "the same every time";
}

// Each case is a pair of notes, with the lane expected for a note halfway between them. Whether
// one fits depends on the time each half leaves for the lanes to be crossed.
TEST(LevelVariant, HardAddsANoteBetweenTwoNotesWhereHardsReachLeavesTime) {
  const LevelVariant::Reach reach = LevelVariant::kHardReach;
  struct Case {
    NoteData a, b;
    int addedLane;  // 0: nothing added
    const char* why;
  } cases[] = {
      {At(1000, 3), At(1400, 3), 4, "one lane: a step aside towards the middle and back"},
      {At(1000, 5), At(1400, 5), 4, "the edge lane steps inwards"},
      {At(1000, 1), At(1400, 3), 2, "across lanes: the first half of the way"},
      {At(1000, 1), At(1400, 2), 1, "one lane over: wait, then move"},
      {At(1000, 1), At(1400, 5), 0, "four lanes in 200 ms each way are out of reach"},
      {At(1000, 2), At(1250, 2), 0, "too close to split"},
      {At(1000, 2), At(1300, 2), 2, "split on one lane when stepping aside is out of reach"},
      {At(1000, 2), At(4000, 4), 0, "a long quiet stays quiet"},
      {At(1000, 2, kStar), At(1400, 2), 0, "a star keeps its approach"},
  };
  for (const Case& c : cases) {
    const std::vector<NoteData> hard = LevelVariant::Hard({c.a, c.b}, reach);
    // The added note belongs exactly halfway: 1000 and 1400 give 1200, leaving 200 ms on each
    // side, while 1000 and 1300 give 1150, with only 150 ms each way.
    const int middle = c.a.Time + (c.b.Time - c.a.Time) / 2;
    // Lanes are numbered from 1, so 0 is free to mean that no note is added.
    if (c.addedLane == 0) {
      EXPECT_EQ(hard.size(), 2u) << c.why;
      continue;
    }
    ASSERT_EQ(hard.size(), 3u) << c.why;
    EXPECT_TRUE(Has(hard, middle, c.addedLane)) << c.why;
    // The result is expected in time order, with the new note between the two given ones.
    const NoteData& added = hard[1];
    // Both halves must be within reach, not just the whole way. The lane difference can be
    // negative, as when stepping from lane 5 to lane 4, which gives -1.
    EXPECT_LE(reach.NeededGapMs(added.Path - c.a.Path), added.Time - c.a.Time) << c.why;
    EXPECT_LE(reach.NeededGapMs(c.b.Path - added.Path), c.b.Time - added.Time) << c.why;
  }
}

TEST(LevelVariant, HardAddsNothingNearAnObstacle) {
  const int clear = LevelVariant::kObstacleClearMs;
  // The bomb is in lane 1 while both notes are in lane 3, so it blocks the added note by its time
  // alone. The blocked stretch runs from clear before the first note to clear after the second,
  // both ends included; one millisecond later, below, the note is added again.
  for (int bomb : {1000, 1200, 1400, 1400 + clear, 1000 - clear}) {
    // CountNotes leaves the bomb out, so 2 means that only the given notes are there and 3 that
    // one was added.
    const std::vector<NoteData> hard = LevelVariant::Hard({At(1000, 3), At(1400, 3), At(bomb, 1, kBomb)});
    EXPECT_EQ(LevelVariant::CountNotes(hard), 2) << "a bomb at " << bomb << " ms";
  }
  const std::vector<NoteData> hard = LevelVariant::Hard({At(1000, 3), At(1400, 3), At(1401 + clear, 1, kBomb)});
  EXPECT_EQ(LevelVariant::CountNotes(hard), 3) << "a bomb further off";
}

TEST(LevelVariant, NormalIsTheLevelAsItIs) {
  // Out of time order on purpose, so that even a mere sort by Derive would show as a difference.
  const std::vector<NoteData> normal{At(900, 2), At(500, 1), At(700, 3, kBomb)};
  EXPECT_EQ(Placing(LevelVariant::Derive(normal, LevelDifficulty::Normal)), Placing(normal));
}

// Every built-in song, both made difficulties: won by the bot without a miss,
// with fewer notes than normal on easy and more on hard.
TEST(LevelVariant, EveryBuiltInSongsEasyAndHardAreWonWithoutAMiss) {
  TempDir data;
  for (const char* song :
       {"NeonSkyline", "CoralDrift", "EmberRush", "GlacierPulse", "SolarTide", "VelvetOrbit", "FirstLight"}) {
    int normalNotes = 0;
    {
      // The host and reader live only in this block, so both are gone before the child processes
      // start. The reader is declared second and therefore destroyed first, while its host still
      // exists.
      GameHost host;
      GameManager reader;
      ASSERT_TRUE(reader.LoadNoteList(song)) << song;
      normalNotes = LevelVariant::CountNotes(reader.NoteDataList);
    }
    struct Case {
      const char* difficulty;
      // Equal counts give 0 below, which matches neither case, so a variant with exactly as many
      // notes as normal fails.
      int sign;  // of notes - normal's notes
    } cases[] = {{"easy", -1}, {"hard", 1}};
    for (const Case& c : cases) {
      ProcessResult r = Headless(data, {"--autoplay", "--song", song, "--difficulty", c.difficulty});
      ASSERT_EQ(r.exitCode, 0) << r.err;
      Json result = LastLine(r.out);
      EXPECT_EQ(result["state"], "Win") << song << " " << c.difficulty << r.out;
      EXPECT_EQ(result["misses"], 0) << song << " " << c.difficulty << r.out;
      EXPECT_EQ(result["difficulty"], c.difficulty);
      // Every plain note caught adds to the combo, as do the stars, which both keep.
      const int notes = result["maxCombo"].get<int>() - result["stars"].get<int>();
      EXPECT_EQ(notes > normalNotes   ? 1
                : notes < normalNotes ? -1
                                      : 0,
                c.sign)
          << song << " " << c.difficulty << ": " << notes << " notes against normal's " << normalNotes;
    }
  }
}

TEST(LevelVariant, AnUnknownDifficultyIsRefused) {
  TempDir data;
  ProcessResult r = Headless(data, {"--autoplay", "--song", "CoralDrift", "--difficulty", "expert"});
  EXPECT_EQ(r.exitCode, 2);
  // The message has to name the accepted values, not merely report a failure.
  EXPECT_NE(r.err.find("easy, normal or hard"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tempodash::test
