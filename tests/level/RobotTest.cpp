// Robot racers on a run made in code: they drive the road beside the player,
// steer for rows, crash and come back, speed up and slow down by their own
// rules, and never touch the player's run.
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "level/RoadCreator.h"
#include "level/RobotControler.h"
#include "level/SceneObject.h"
#include "level/TerrainType.h"
#include "tests/level/RunFixture.h"

namespace tempodash::test {

// Checks the computer-driven racers by loading a level, starting it with a drag, then letting
// frames run or working one robot by hand. Tests of a single decision pause the robot's follower,
// fill game->NoteTFDataList and call CheckNotePath() themselves; tests of pace place the robot
// relative to the player and step a frame. Terrain rows must go in before Load(), and Start() must
// come before Driving(), which waits for the robots to be on the road. Robots and player share one
// GameManager, so some checks read the player's score and state too.
class RobotRunTest : public RunTest {
 protected:
  // By default open road, a stretch of pipe, open road again: three pieces and the finish.
  void LoadMixed(std::vector<NoteData> notes,
                 std::vector<TerrainType> kinds = {TerrainType::LINE, TerrainType::PIE, TerrainType::LINE}) {
    for (TerrainType type : kinds)
      for (int i = 0; i < 4; ++i) game->TerrainDataList.push_back(Row(type, 0, 0, 1));
    // Zero rows, so that the road is made of the rows pushed above, four of each kind, instead of
    // the fixture's usual twelve straight ones.
    Load(std::move(notes), 12000, 0);
  }
  std::vector<RobotControler*> Robots() const {
    std::vector<RobotControler*> out;
    for (size_t i = 0; i < game->robotVector->childCount(); ++i)
      out.push_back(game->robotVector->GetChild(i)->GetComponent<RobotControler>());
    return out;
  }
  // Call after Start(). A robot count other than two only marks the test as failed, because ASSERT
  // cannot be used in a function that returns a value; callers therefore check the pointer before
  // using it.
  RobotControler* Driving() {
    host->StepSeconds(2.0f);  // robots start 1.5 s after the first drag
    auto robots = Robots();
    EXPECT_EQ(robots.size(), 2u);
    return robots.empty() ? nullptr : robots[0];
  }
  // The note's time stays 0 because the robot is given its place directly: `tf` is a fraction of
  // the piece's length, 0 to 1, and `piece` is the index in PathList that the fraction belongs to.
  static NoteTFData Entry(int lane, NoteType type, float tf, int piece = 0) {
    NoteTFData e;
    e.noteData = Note(0, lane, type);
    e.tf = tf;
    e.pathIndex = piece;
    return e;
  }
  // A touchable object of the given kind, away from the road.
  static SceneObject* Object(NoteType type) {
    auto* obj = engine::GameObject::Create("thing")->AddComponent<SceneObject>();
    obj->Type = static_cast<int32_t>(type);
    return obj;
  }
};

TEST_F(RobotRunTest, RobotsDriveEveryPieceToTheFinishAndLeaveThePlayersRunAlone) {
  // The first drag comes before the robots are placed, as an eager player's does.
  LoadMixed({Note(1000, 3), Note(2000, 3), Note(3000, 1, NoteType::Obstacle), Note(3000, 2, NoteType::Obstacle),
             Note(3000, 4, NoteType::Obstacle), Note(3000, 5, NoteType::Obstacle), Note(5000, 3), Note(8000, 3)});
  ASSERT_GE(game->PathList.size(), 3u);
  Start();
  host->StepSeconds(1.0f);
  for (RobotControler* robot : Robots()) {
    EXPECT_TRUE(robot->volumeController->IsPlaying());
    EXPECT_NE(robot->transform().position(), glm::vec3(100, 100, 100)) << "on the road, no longer parked";
  }
  RunUntil(11.9f);
  host->StepSeconds(2.0f);
  // Four normal notes lie in lane 3, at 1, 2, 5 and 8 s, worth 150 each. The obstacles at 3 s fill
  // the other four lanes, so a player who stays in lane 3 passes them.
  EXPECT_EQ(game->Score, 600) << "every lane-3 note is the player's, whoever drives over it first";
  EXPECT_EQ(game->missCount, 0);
  for (RobotControler* robot : Robots()) {
    // One past the last valid index, since the index moves on when a piece is finished; the
    // follower then has no road under it, hence the null volume on the next line.
    EXPECT_EQ(robot->pathIndex, static_cast<int>(game->PathList.size())) << "drove past the last piece";
    EXPECT_EQ(robot->volumeController->Volume(), nullptr);
    EXPECT_FLOAT_EQ(robot->Progress(), 1.0f);
  }
}

TEST_F(RobotRunTest, ARowIsGatheredNoteByNoteBeforeTheLaneIsChosen) {
  Load({Note(6000, 3)});
  Start();
  RobotControler* robot = Driving();
  ASSERT_TRUE(robot);
  robot->volumeController->Pause();  // the test takes the steps itself
  // Entries with an equal tf form one row: the three at 0.9 belong together and the one at 0.95
  // opens the next. The third call closes the row because the entry after it has another tf.
  game->NoteTFDataList = {Entry(1, NoteType::Normal, 0.9f), Entry(3, NoteType::Obstacle, 0.9f),
                          Entry(5, NoteType::Normal, 0.9f), Entry(3, NoteType::Normal, 0.95f)};
  // These four fields put the search back to its start. They must be reset together, as the drive
  // so far may have left a half-gathered row or a decision still waiting for its row to be passed.
  robot->noteIndex = 0;
  robot->isCheckNote = false;
  robot->isCheckNoteEnd = true;
  robot->curLineNotesList.clear();
  robot->CheckNotePath();
  robot->CheckNotePath();
  EXPECT_EQ(robot->curLineNotesList.size(), 2u);
  EXPECT_FALSE(robot->isCheckNote);
  EXPECT_TRUE(robot->isCheckNoteEnd) << "no decision before the row is whole";
  robot->CheckNotePath();
  EXPECT_EQ(robot->curLineNotesList.size(), 3u);
  EXPECT_TRUE(robot->isCheckNote);
  EXPECT_FALSE(robot->isCheckNoteEnd);
  EXPECT_EQ(robot->noteIndex, 2) << "it stays on the row's last note until the row is passed";
  // Far ahead with the last note in lane 5: any lane from the note's (1) to the right edge.
  EXPECT_GE(robot->moveToX, robot->volumeController->CrossFrom);
  EXPECT_LE(robot->moveToX, robot->volumeController->CrossTo);

  // Driving past the row lets it look at the next one.
  robot->volumeController->SetPosition(0.92f);
  // At 0.92 the robot is past the row at 0.9 but still short of the entry at 0.95, so this call
  // may only clear the old row and step the index from 2 to 3.
  robot->CheckNotePath();
  EXPECT_TRUE(robot->curLineNotesList.empty());
  EXPECT_EQ(robot->noteIndex, 3);
  EXPECT_TRUE(robot->isCheckNoteEnd);
}

TEST_F(RobotRunTest, ObstacleRowsSendTheRobotToTheOtherSideAndNearNotesPinItsLane) {
  Load({Note(6000, 3)});
  Start();
  RobotControler* robot = Driving();
  ASSERT_TRUE(robot);
  robot->volumeController->Pause();
  const float from = robot->volumeController->CrossFrom, to = robot->volumeController->CrossTo;
  // Five lanes span four gaps, so with edges symmetrical about 0 lane 1 lies at -2 * lane, lane 3
  // at 0 and lane 5 at 2 * lane. A target may miss its lane's middle by `wobble`, a fifth of the
  // right edge or 0.4 of a lane.
  const float lane = (to - from) * 0.25f, wobble = std::fabs(to / 5.0f);
  struct Case {
    std::vector<NoteTFData> row;
    float lo, hi;  // where the target may land
  };
  // Two world units ahead, turned into a fraction of the piece because that is how tf is measured.
  // The robot is paused, so the distance holds for every seed.
  const float near = robot->volumeController->Position() + 2.0f / robot->volumeController->Volume()->Length();
  const std::vector<Case> cases = {
      {{Entry(4, NoteType::Obstacle, 0.9f), Entry(5, NoteType::Obstacle, 0.9f)}, from, -lane + wobble},
      {{Entry(1, NoteType::Obstacle, 0.9f), Entry(2, NoteType::Obstacle, 0.9f)}, lane - wobble, to},
      {{Entry(5, NoteType::Star, near)}, 2 * lane - wobble, to},
      {{Entry(1, NoteType::Normal, near), Entry(2, NoteType::Obstacle, near)}, from, -2 * lane + wobble},
  };
  // Targets are drawn at random, so each case is tried with twenty seeds. Seeding again before
  // every case lets a failure be repeated from the seed in its message alone.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    for (size_t c = 0; c < cases.size(); ++c) {
      robot->Seed(seed);
      game->NoteTFDataList = cases[c].row;
      robot->noteIndex = 0;
      robot->isCheckNote = false;
      robot->isCheckNoteEnd = true;
      robot->curLineNotesList.clear();
      // One call takes in one entry, and the call that takes the last also chooses the lane, so as
      // many calls as entries are needed before moveToX can be read.
      for (size_t i = 0; i < cases[c].row.size(); ++i) robot->CheckNotePath();
      EXPECT_GE(robot->moveToX, cases[c].lo - 1e-5f) << "case " << c << " seed " << seed;
      EXPECT_LE(robot->moveToX, cases[c].hi + 1e-5f) << "case " << c << " seed " << seed;
    }
  }
}

TEST_F(RobotRunTest, ALaneChangeTooSmallToSeeIsNotStarted) {
  Load({Note(6000, 3)});
  Start();
  RobotControler* robot = Driving();
  ASSERT_TRUE(robot);
  robot->volumeController->Pause();
  host->StepSeconds(1.0f);  // any running change ends
  game->NoteTFDataList = {Entry(3, NoteType::Normal, 0.9f)};
  bool sawStill = false;
  // Searches for a seed whose random offset from lane 3 is at most 0.008. The seeds tried on the
  // way are not wasted: each must start a change with a speed from 0.2 to 0.5.
  for (uint64_t seed = 1; seed <= 200 && !sawStill; ++seed) {
    robot->Seed(seed);
    robot->noteIndex = 0;
    robot->isCheckNote = false;
    robot->isCheckNoteEnd = true;
    // No frame runs between seeds, so a change started by the previous one would still be marked
    // as running here.
    robot->isMoveing = false;
    robot->curLineNotesList.clear();
    // Starting from the middle, moveToX is itself the length of the change, which is what the
    // comparison with 0.008 relies on.
    robot->volumeController->SetCrossRelativePosition(0.0f);
    robot->CheckNotePath();
    if (std::fabs(robot->moveToX) <= 0.008f) {
      sawStill = true;
      EXPECT_FALSE(robot->isMoveing);
      EXPECT_FALSE(robot->isCheckNoteEnd) << "it stands until the row is passed";
    } else {
      EXPECT_TRUE(robot->isMoveing);
      EXPECT_GE(robot->moveSpeed, 0.2f);
      EXPECT_LE(robot->moveSpeed, 0.5f);
    }
  }
  // Without this the test would pass even if no seed had ever reached the branch it is about.
  EXPECT_TRUE(sawStill);
}

TEST_F(RobotRunTest, ACrashPausesTheRobotForTwoSecondsThenItIsInvincibleForThree) {
  Load({Note(9000, 3)});
  Start();
  RobotControler* robot = Driving();
  ASSERT_TRUE(robot);
  const int score = game->Score;
  robot->NoteTrigger(*Object(NoteType::Normal));
  EXPECT_FALSE(robot->isDeath) << "notes mean nothing to a robot";
  robot->NoteTrigger(*Object(NoteType::Gear));
  EXPECT_TRUE(robot->isDeath);
  EXPECT_FALSE(robot->volumeController->IsPlaying());
  EXPECT_EQ(game->gameState, State::Play) << "the player drives on";
  EXPECT_EQ(game->Score, score);
  const float crashedAt = robot->volumeController->Position();
  // The robot is set back by 0.012 of the piece after the pause. Crashing beyond 0.02 keeps that
  // step clear of the piece's start, where there would be less road to give back.
  ASSERT_GT(crashedAt, 0.02f);
  robot->NoteTrigger(*Object(NoteType::Obstacle));  // already dead: no second crash
  host->StepSeconds(1.9f);
  // The last stretch goes frame by frame and stops as soon as the robot is alive, so that the
  // position below is read before it has driven more than about a frame.
  for (int i = 0; i < 30 && robot->isDeath; ++i) host->Step();
  EXPECT_FALSE(robot->isDeath);
  EXPECT_TRUE(robot->isInvincible);
  EXPECT_TRUE(robot->volumeController->IsPlaying());
  // Back by 1.2 % of the piece, give or take the frame it has driven since.
  const float frame = robot->volumeController->Speed * GameHost::kFrame / robot->volumeController->Volume()->Length();
  EXPECT_NEAR(robot->volumeController->Position(), crashedAt - 0.012f, 1.5f * frame) << "it backs up a little";
  robot->NoteTrigger(*Object(NoteType::Hammer));
  EXPECT_FALSE(robot->isDeath) << "invincible";
  host->StepSeconds(1.0f);
  EXPECT_FALSE(robot->isDeath) << "the obstacle during invincibility left no late crash";
  host->StepSeconds(2.1f);
  EXPECT_FALSE(robot->isResume);
  // A sprint makes a robot invincible as well, so once the three seconds are over the flag may
  // still be set for that reason.
  if (!robot->isPursue) {
    EXPECT_FALSE(robot->isInvincible);
  }
  // Both flags are cleared by hand so that the last touch meets an ordinary robot, whatever it was
  // doing, and shows that it can crash a second time.
  robot->isPursue = false;
  robot->isInvincible = false;
  robot->NoteTrigger(*Object(NoteType::Boom));
  EXPECT_TRUE(robot->isDeath);
}

TEST_F(RobotRunTest, ABehindRobotSprintsUnlessThePlayerIsInFeverOrNearTheFinish) {
  LoadMixed({Note(11000, 3)});
  ASSERT_GE(game->PathList.size(), 4u);
  Start();
  RobotControler* robot = Driving();
  ASSERT_TRUE(robot);
  // Puts the robot a fifth of a piece behind the player, or at the piece's start if there is less
  // road, then steps one frame for its pace rules to act. Position() counts within a piece, so
  // both must be on the same one.
  auto fallBehind = [&] {
    robot->volumeController->SetPosition(std::max(0.0f, game->volumeController->Position() - 0.2f));
    host->Step();
  };
  // Driving() let the robot run for two seconds under its own rules; this ends a spell of changed
  // pace so that the speeds below are measured from gameSpeed.
  robot->ExitFever();
  game->IntoFever(5.0f);  // the player's fever
  fallBehind();
  EXPECT_FALSE(robot->isPursue);
  EXPECT_FLOAT_EQ(robot->volumeController->Speed, robot->gameSpeed * 0.7f);
  game->ExitFever();
  EXPECT_FLOAT_EQ(robot->volumeController->Speed, robot->gameSpeed);

  fallBehind();
  EXPECT_TRUE(robot->isPursue);
  EXPECT_TRUE(robot->isInvincible);
  // At 40 units a second a sprint is drawn between 48 and 64; the small slack covers float
  // rounding.
  EXPECT_GE(robot->volumeController->Speed, robot->gameSpeed * 1.2f - 1e-3f);
  EXPECT_LE(robot->volumeController->Speed, robot->gameSpeed * 1.6f + 1e-3f);
  // By now the song is a little over 9 s in and the player is on the third of four pieces, where
  // no new sprint begins that could hide the end of this one.
  host->StepSeconds(7.1f);
  EXPECT_FALSE(robot->isPursue) << "a sprint lasts at most seven seconds";
}

TEST_F(RobotRunTest, NoSprintWhileThePlayerIsOnTheLastTwoPieces) {
  Load({Note(9000, 3)});  // one piece and the finish: the player is always near the end
  Start();
  RobotControler* robot = Driving();
  ASSERT_TRUE(robot);
  robot->ExitFever();
  // One such frame is enough to start a sprint on a longer road, so ten of them with none show
  // that the finish holds it back.
  for (int i = 0; i < 10; ++i) {
    robot->volumeController->SetPosition(std::max(0.0f, game->volumeController->Position() - 0.2f));
    host->Step();
    EXPECT_FALSE(robot->isPursue);
  }
}

TEST_F(RobotRunTest, ARobotLevelWithThePlayerEasesOffAfterHalfASecond) {
  Load({Note(11000, 3)});
  Start();
  RobotControler* robot = Driving();
  ASSERT_TRUE(robot);
  robot->ExitFever();
  robot->isInvincible = false;
  bool eased = false;
  for (int i = 0; i < 60 && !eased; ++i) {
    // Set again every frame, since any difference in speed would otherwise pull the two apart and
    // they would not stay level for the needed half second.
    robot->volumeController->SetPosition(game->volumeController->Position());
    host->Step();
    eased = robot->isFever;
  }
  ASSERT_TRUE(eased);
  EXPECT_FALSE(robot->isPursue);
  // On a robot isFever goes with slower driving, half to six tenths of gameSpeed: 20 to 24 units a
  // second at 40.
  EXPECT_GE(robot->volumeController->Speed, robot->gameSpeed * 0.5f - 1e-3f);
  EXPECT_LE(robot->volumeController->Speed, robot->gameSpeed * 0.6f + 1e-3f);
  const float easedSpeed = robot->volumeController->Speed;
  for (int i = 0; i < 40; ++i) {
    robot->volumeController->SetPosition(game->volumeController->Position());
    host->Step();
    ASSERT_EQ(robot->alignTime, 0.0f) << "a robot easing off is not timed for easing off again, frame " << i;
  }
  // Compared exactly: a second easing-off would draw a new speed from the same range, which the
  // bounds above would let through.
  EXPECT_EQ(robot->volumeController->Speed, easedSpeed);

  // While the player's fever runs every robot already drives slower: none eases off further.
  robot->ExitFever();
  game->IntoFever(5.0f);
  for (int i = 0; i < 60; ++i) {
    robot->volumeController->SetPosition(game->volumeController->Position());
    host->Step();
    ASSERT_FALSE(robot->isFever) << "frame " << i;
    // The player's fever alone brings robots down to 0.7 of gameSpeed, and easing off would go to
    // 0.6 or lower, so this bound tells the two apart.
    ASSERT_GE(robot->volumeController->Speed, robot->gameSpeed * 0.7f - 1e-3f) << "frame " << i;
  }
}

TEST_F(RobotRunTest, TheGlideIntoAPipeKeepsTheRobotsShareOfTheRoadAndEndsOnThePipesFloor) {
  LoadMixed({Note(11000, 3)});
  Start();
  RobotControler* robot = Driving();
  ASSERT_TRUE(robot);
  ASSERT_EQ(robot->pathIndex, 0);
  ASSERT_EQ(game->PathList[1]->terrainType, static_cast<int>(TerrainType::PIE));
  engine::VolumeFollower& f = *robot->volumeController;
  f.Pause();
  robot->isMoveing = false;
  // With edges symmetrical about 0, half of the right edge is a quarter of the width: edges at -2
  // and 2 give a lateral of 1 and a share of 0.25.
  const float lateral = 0.5f * f.CrossTo, share = lateral / (f.CrossTo - f.CrossFrom);
  f.SetCrossRelativePosition(lateral);
  f.SetPosition(1.0f);
  host->Step();  // the fixed step finds the piece's end
  ASSERT_EQ(robot->pathIndex, 1);
  ASSERT_TRUE(engine::Tweens::IsTweening(static_cast<const engine::Object*>(robot))) << "it glides";
  // Passing true completes the glide on the spot instead of dropping it halfway, so the landing
  // place can be read without stepping frames.
  engine::Tweens::Kill(static_cast<const engine::Object*>(robot), true);
  const RoadCreator& pipe = *game->PathList[1];
  const glm::vec3 first = pipe.spline->ControlPoint(0).localPosition();
  const glm::vec3 landed = f.transform().localPosition();
  EXPECT_NEAR(landed.x, first.x + share * RobotControler::roadRealyWidth, 1e-4f) << "the same share of the width";
  EXPECT_NEAR(landed.y, first.y - pipe.pieRadius, 1e-4f) << "down on the pipe's floor";
  EXPECT_NEAR(landed.z, first.z + RobotControler::lookAhead, 1e-4f);
  // The pipe has its own cross range, so the offset carried over is the share times that range,
  // not the old lateral value.
  EXPECT_NEAR(f.CrossRelativePosition(), share * (pipe.CrossRangeMax - pipe.CrossRangeMin), 1e-5f);
}

}  // namespace tempodash::test

namespace tempodash::test {

TEST_F(RobotRunTest, ARowLeftOnAPieceAlreadyDrivenOffIsPassed) {
  LoadMixed({Note(11000, 3)});
  Start();
  RobotControler* robot = Driving();
  ASSERT_TRUE(robot);
  robot->volumeController->Pause();
  robot->pathIndex = 1;
  // The first entry's tf of 0.99 would look like road still ahead if fractions alone were
  // compared; only its piece, 0 against the robot's 1, shows that it has been passed.
  game->NoteTFDataList = {Entry(2, NoteType::Normal, 0.99f, 0), Entry(4, NoteType::Normal, 0.5f, 1)};
  robot->noteIndex = 0;
  robot->isCheckNote = false;
  robot->isCheckNoteEnd = true;
  robot->curLineNotesList.clear();
  robot->CheckNotePath();
  EXPECT_EQ(robot->noteIndex, 1) << "the robot looks ahead again instead of at a row behind it";
  EXPECT_TRUE(robot->curLineNotesList.empty());
}

TEST_F(RobotRunTest, RobotsDrawNothingFromTheSharedGenerator) {
  auto run = [this](bool keepRobots) {
    // A jump too: landing after it wobbles the car with random turns.
    LoadMixed({Note(1000, 3), Note(3000, 2, NoteType::Obstacle), Note(3000, 4, NoteType::Obstacle), Note(5000, 3)},
              {TerrainType::LINE, TerrainType::JUMP, TerrainType::LINE, TerrainType::PIE, TerrainType::LINE});
    Start();
    if (!keepRobots)
      while (game->robotVector->childCount() > 0) engine::GameObject::DestroyImmediate(game->robotVector->GetChild(0));
    RunUntil(11.9f);
    host->StepSeconds(1.0f);
    // The pair holds a copy of the generator, which the second run needs because its SetUp() seeds
    // the shared one afresh.
    return std::make_pair(engine::Random::Generator(), game->Score);
  };
  const auto with = run(true);
  // Rebuilds the host and scene and seeds the generator with 7 again, so both runs begin alike and
  // differ only in the robots. The framework's own TearDown() later clears the second run.
  TearDown();
  SetUp();
  const auto without = run(false);
  EXPECT_TRUE(with.first == without.first) << "the player's later draws (looks, rewards) are the same";
  EXPECT_EQ(with.second, without.second);
}

}  // namespace tempodash::test
