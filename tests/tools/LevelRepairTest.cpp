// Levels the autoplay bot fails are mended spot by spot until it wins them,
// played for real in this process.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/levelgen/AutoplayCheck.h"
#include "tools/levelgen/LevelFiles.h"
#include "tools/levelgen/LevelRepair.h"

namespace tempodash::test {
namespace {

using namespace tools::levelgen;

NoteRow Row(int time, std::array<int, 5> lanes) {
  NoteRow r;
  r.time = time;
  r.lanes = lanes;
  return r;
}

// Notes on lane 3 every half second on a straight road of 12 s.
std::vector<NoteRow> Straight() {
  std::vector<NoteRow> rows;
  for (int t = 1000; t <= 11000; t += 500) rows.push_back(Row(t, {0, 0, 1, 0, 0}));
  return rows;
}

Json Road() {
  Json terrain = Json::array();
  for (int i = 0; i <= 12; ++i) terrain.push_back(Json::array({i * 1000, 1, 0, 0, 1, 0}));
  return terrain;
}

void Insert(std::vector<NoteRow>& rows, NoteRow row) {
  auto at = std::lower_bound(rows.begin(), rows.end(), row.time, [](const NoteRow& r, int t) { return r.time < t; });
  if (at != rows.end() && at->time == row.time) {
    for (size_t l = 0; l < 5; ++l)
      if (row.lanes[l]) at->lanes[l] = row.lanes[l];
  } else {
    rows.insert(at, row);
  }
}

TEST(LevelRepair, MendsWhereTheBotFailsUntilItWins) {
  struct Case {
    const char* what;
    std::vector<NoteRow> extra;
    bool crashes;  // the first run ends in a crash (else: misses)
  };
  const Case cases[] = {
      {"a wall across the road", {Row(8250, {6, 6, 6, 6, 6})}, true},
      {"a swing across the road with no time for it", {Row(6100, {1, 0, 0, 0, 0}), Row(6200, {0, 0, 0, 0, 1})}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<NoteRow> rows = Straight();
    for (const NoteRow& r : c.extra) Insert(rows, r);
    AutoplayVerdict v = AutoplayCheck::Play(LevelFiles::Notes(rows), Road(), 12000, 1, nullptr);
    ASSERT_TRUE(v.started) << v.error;
    ASSERT_FALSE(v.winnable);
    EXPECT_EQ(v.crashMs >= 0, c.crashes);
    EXPECT_EQ(v.missMs.empty(), c.crashes);
    const int before = static_cast<int>(rows.size());
    int rounds = 0;
    while (!v.winnable && rounds < 6) {
      ASSERT_TRUE(LevelRepair::Mend(rows, v, *DifficultyRules::Find("hard"))) << "a failure with nothing to mend";
      v = AutoplayCheck::Play(LevelFiles::Notes(rows), Road(), 12000, 1, nullptr);
      ++rounds;
    }
    EXPECT_TRUE(v.winnable) << v.result.dump();
    // Only the spot changes: every note of the straight path is still there.
    int laneThree = 0;
    for (const NoteRow& r : rows) laneThree += r.lanes[2] == 1;
    EXPECT_EQ(laneThree, 21);
    EXPECT_LE(static_cast<int>(rows.size()), before);
  }
}

TEST(LevelRepair, SaysWhenNothingIsLeftToMend) {
  AutoplayVerdict v;
  v.started = true;
  v.missMs = {4321};  // no note there and no obstacle near
  std::vector<NoteRow> rows = Straight();
  EXPECT_FALSE(LevelRepair::Mend(rows, v, *DifficultyRules::Find("hard")));
  EXPECT_EQ(rows.size(), Straight().size());
}

// A failure on a jump with no obstacle to take away: the jump loses its last
// row while it stays as long as its take-off arc needs, else it becomes open
// road (so too when it dives into a pipe); the mended road still plays.
TEST(LevelRepair, ShortensOrFlattensTheJumpWhereTheBotFails) {
  struct Case {
    const char* what;
    std::vector<int> jumpRows, pipeRows;  // second of each row of that type; the others are open road
    int failMs;
    std::vector<int> jumpsAfter;  // the jump's rows after the mend
  };
  const Case cases[] = {
      {"a long jump loses its last row", {6, 7, 8}, {}, 7500, {6, 7}},
      {"a jump as short as its arc allows becomes road", {6, 7}, {}, 6500, {}},
      {"a jump into a pipe becomes road", {6, 7, 8}, {9, 10}, 8200, {}},
      {"a failure far from the jump leaves it", {6, 7, 8}, {}, 11500, {6, 7, 8}},
  };
  const DifficultyRules& rules = *DifficultyRules::Find("normal");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TerrainRow> terrain;
    for (int i = 0; i <= 12; ++i) {
      TerrainRow r;
      r.time = i * 1000;
      r.z = 1;
      if (std::count(c.jumpRows.begin(), c.jumpRows.end(), i)) r.type = TerrainType::JUMP;
      if (std::count(c.pipeRows.begin(), c.pipeRows.end(), i)) r.type = TerrainType::PIE;
      terrain.push_back(r);
    }
    AutoplayVerdict v;
    v.started = true;
    v.crashMs = c.failMs;
    std::vector<NoteRow> rows = Straight();
    const bool far = c.jumpsAfter == c.jumpRows;
    EXPECT_EQ(LevelRepair::Mend(rows, terrain, v, rules), !far);
    std::vector<int> jumps;
    for (const TerrainRow& r : terrain)
      if (r.type == TerrainType::JUMP) jumps.push_back(r.time / 1000);
    EXPECT_EQ(jumps, c.jumpsAfter);
    EXPECT_EQ(rows.size(), Straight().size()) << "no note goes for a jump";
    const AutoplayVerdict played =
        AutoplayCheck::Play(LevelFiles::Notes(rows), LevelFiles::Terrain(terrain), 12000, 1, nullptr);
    EXPECT_TRUE(played.winnable) << played.result.dump();
  }
}

}  // namespace
}  // namespace tempodash::test
