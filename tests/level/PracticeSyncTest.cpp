// A practice run on the silent clock: started into its song a second before
// its section, and played slower, the music stays in step with the car.
#include <cmath>

#include "engine/time/Time.h"
#include "level/Practice.h"
#include "tests/level/RunFixture.h"

namespace tempodash::test {
namespace {

class PracticeSyncTest : public RunTest {
 protected:
  void TearDown() override {
    Practice::Clear();
    RunTest::TearDown();
  }
  // Open road and pipes in turn, 4 rows each (160 units, 4 s a piece over 16 s).
  void LoadPractice(double from, float rate, std::vector<NoteData> notes) {
    Practice::Arm({true, from, rate, "Test"});
    for (TerrainType type : {TerrainType::LINE, TerrainType::PIE, TerrainType::LINE, TerrainType::PIE})
      for (int i = 0; i < 4; ++i) game->TerrainDataList.push_back(Row(type, 0, 0, 1));
    Load(std::move(notes), 16000, 0);
  }
  // The first drag, then the intro (slower at a slower rate) until driving starts.
  void StartPractice() {
    host->Drag(kTouch, {40, 0}, 2);
    for (int i = 0; i < 600 && game->gameState != State::Play; ++i) host->Step();
    ASSERT_EQ(game->gameState, State::Play);
  }
  double RoadSeconds() const { return game->GetVolumeControllerPosition() * game->CurrentSong.EndTime() / 1000.0; }
};

TEST_F(PracticeSyncTest, MusicAndCarAgreeAtSeventyPercentOverAWholeSection) {
  LoadPractice(4.0, 0.7f, {});
  StartPractice();
  EXPECT_NEAR(game->music->time(), 3.0, 0.02) << "a second before the section";
  EXPECT_NEAR(RoadSeconds(), 3.0, 0.02) << "the car where the song is";
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.7f);

  // The section and the next, through the glide into a pipe and back onto open road.
  int frames = 0;
  double worst = 0.0;
  while (game->music->time() < 12.0f && game->gameState == State::Play && frames < 2000) {
    host->Step();
    ++frames;
    if (game->volumeController->IsPlaying()) worst = std::max(worst, std::fabs(RoadSeconds() - game->music->time()));
    ASSERT_LT(std::fabs(game->timeCount - game->music->time()), 0.005) << "frame " << frames;
  }
  EXPECT_GE(game->PathIndex, 2) << "two pieces driven";
  // A whole run at the song's own pace keeps within two frames (0.033 s) over the same road.
  EXPECT_LT(worst, 0.035) << "the car keeps as close to the music as at the song's own pace";
  EXPECT_EQ(game->musicCorrections, 0) << "the music was never moved to follow the car";
  // Nine seconds of song took nine seconds over 0.7 of play.
  EXPECT_NEAR(frames * GameHost::kFrame, 9.0 / 0.7, 0.05);
}

TEST_F(PracticeSyncTest, NotesBeforeTheSectionAreNeitherPlayedNorMissed) {
  // Lane 3 is where the idle car drives.
  LoadPractice(8.0, 1.0f, {Note(2000, 1), Note(7500, 3), Note(9000, 3), Note(10000, 1)});
  StartPractice();
  RunUntil(11.0f);
  EXPECT_EQ(game->Score, 150) << "only the note after the section's start is caught";
  EXPECT_EQ(game->missCount, 1) << "the one after it in another lane is missed, none before";
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << "a practice at full speed leaves the clock alone";
}

TEST_F(PracticeSyncTest, TheClockRunsAsUsualWhilePausedAndOnceThePracticeEnds) {
  LoadPractice(4.0, 0.85f, {});
  StartPractice();
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.85f);
  game->GamePause();
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << "the pause screens at their own pace";
  game->GameResuse();
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.85f) << "and the run at its rate again";
  RunUntil(20.0f);
  ASSERT_EQ(game->gameState, State::Win);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << "the results play at the usual pace";
}

}  // namespace
}  // namespace tempodash::test
