// Levels the autoplay bot fails are mended spot by spot until it wins them,
// played for real in this process.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tempodash::test
