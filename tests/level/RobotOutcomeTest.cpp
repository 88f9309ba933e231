// What two robots do over a whole run is fixed by the run's seed: the same
// crashes, lane changes, sprints and slow-downs, and the same finish. These
// figures were taken from a run of the road below; any change to how robots,
// cars, tweens, followers or triggers are computed must leave them as they are.
#include <cmath>
#include <cstdint>

#include "level/RobotControler.h"
#include "tests/level/RunFixture.h"

namespace tempodash::test {

namespace {

struct RobotOutcome {
  int crashes = 0;
  int laneChanges = 0;
  int sprints = 0;
  int easeOffs = 0;
  long finishFrame = -1;
  float progressAtPlayersWin = 0.0f;
  // Lane targets in order, folded into one number.
  uint64_t targets = 1469598103934665603ull;
};

class RobotOutcomeTest : public RunTest {
 protected:
  // About 40 s of road through every kind of piece; notes and stars in the
  // middle lane, where the player's car stays, obstacles on the others.
  void LoadWholeRun() {
    const TerrainType kinds[] = {TerrainType::LINE, TerrainType::PIE,   TerrainType::LINE,
                                 TerrainType::JUMP, TerrainType::LINE,  TerrainType::TRIPIE,
                                 TerrainType::LINE, TerrainType::SQPIE, TerrainType::LINE};
    const int lengths[] = {10, 7, 8, 3, 9, 7, 8, 7, 8};
    for (size_t k = 0; k < std::size(kinds); ++k)
      for (int i = 0; i < lengths[k]; ++i) {
        const float bend =
            kinds[k] == TerrainType::LINE ? static_cast<float>((i * 7 + static_cast<int>(k)) % 3 - 1) * 0.5f : 0.0f;
        game->TerrainDataList.push_back(Row(kinds[k], bend, 0, 1));
      }
    std::vector<NoteData> notes;
    const int end = 40000;
    for (int t = 1000, i = 0; t < end - 1500; t += 300, ++i) {
      notes.push_back(Note(t, 3, i % 15 == 0 ? NoteType::Star : NoteType::Normal));
      if (i % 3 == 0) notes.push_back(Note(t, i % 6 == 0 ? 1 : 5, NoteType::Obstacle));
      if (i % 5 == 0) notes.push_back(Note(t, i % 10 == 0 ? 2 : 4, NoteType::Bucket));
    }
    Load(std::move(notes), end, 0);
  }

  std::vector<RobotOutcome> Drive() {
    std::vector<RobotControler*> robots;
    std::vector<RobotOutcome> out;
    std::vector<bool> dead, fever;
    std::vector<float> target;
    auto fold = [](uint64_t h, float v) {
      const auto q = static_cast<int64_t>(std::lround(v * 1000.0f));
      return (h ^ static_cast<uint64_t>(q)) * 1099511628211ull;
    };
    bool playerWon = false;
    for (long frame = 0; frame < 60 * 60; ++frame) {
      host->Step();
      if (robots.empty()) {
        for (size_t i = 0; i < game->robotVector->childCount(); ++i)
          robots.push_back(game->robotVector->GetChild(i)->GetComponent<RobotControler>());
        out.resize(robots.size());
        dead.assign(robots.size(), false);
        fever.assign(robots.size(), false);
        target.assign(robots.size(), 0.0f);
      }
      const bool winNow = !playerWon && game->gameState == State::Win;
      playerWon = playerWon || winNow;
      bool allDone = !robots.empty();
      for (size_t r = 0; r < robots.size(); ++r) {
        RobotControler& robot = *robots[r];
        RobotOutcome& o = out[r];
        if (robot.isDeath && !dead[r]) ++o.crashes;
        dead[r] = robot.isDeath;
        if (robot.isFever && !fever[r]) ++(robot.isPursue ? o.sprints : o.easeOffs);
        fever[r] = robot.isFever;
        if (robot.moveToX != target[r]) {
          ++o.laneChanges;
          o.targets = fold(o.targets, robot.moveToX);
          target[r] = robot.moveToX;
        }
        if (winNow) o.progressAtPlayersWin = robot.Progress();
        const bool done = robot.pathIndex == static_cast<int>(game->PathList.size());
        if (done && o.finishFrame < 0) o.finishFrame = frame;
        allDone = allDone && done;
      }
      if (allDone && playerWon) break;
    }
    return out;
  }
};

}  // namespace

TEST_F(RobotOutcomeTest, TwoRobotsCrashSteerAndFinishAsBefore) {
  LoadWholeRun();
  Start();
  const std::vector<RobotOutcome> got = Drive();
  EXPECT_EQ(game->gameState, State::Win);
  ASSERT_EQ(got.size(), 2u);

  const RobotOutcome pinned[2] = {
      {5, 157, 7, 1, 2593, 0.94856f, 1147325783958226171ull},
      {4, 148, 7, 0, 2485, 0.99342f, 9609277471271970292ull},
  };
  for (size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE("robot " + std::to_string(r));
    EXPECT_EQ(got[r].crashes, pinned[r].crashes);
    EXPECT_EQ(got[r].laneChanges, pinned[r].laneChanges);
    EXPECT_EQ(got[r].sprints, pinned[r].sprints);
    EXPECT_EQ(got[r].easeOffs, pinned[r].easeOffs);
    EXPECT_EQ(got[r].finishFrame, pinned[r].finishFrame);
    EXPECT_NEAR(got[r].progressAtPlayersWin, pinned[r].progressAtPlayersWin, 1e-4f);
    EXPECT_EQ(got[r].targets, pinned[r].targets);
  }
}

}  // namespace tempodash::test
