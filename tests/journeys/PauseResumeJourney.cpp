// A run paused from its pause button and closed again: "3 2 1" counts down
// over the standing car, then car and music go on together from where they
// stopped, with no further drag; the back key closes the pause the same way.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/spline/VolumeFollower.h"
#include "engine/ui/Selectable.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "tests/journeys/JourneyHost.h"

namespace tempodash::test {
namespace {

using State = GameManager::GameState;

TEST(PauseResumeJourney, ClosingThePauseCountsDownAndTheRunDrivesOnInStepWithItsMusic) {
  JourneyHost j;
  // Set before the launch, so that no lost-connection notice comes up over the buttons tapped
  // below.
  j.Online();
  ASSERT_TRUE(j.LaunchHome());
  ASSERT_TRUE(j.Tap("UIManager/MainView/buttom/playBtn"));
  ASSERT_TRUE(j.Until([&] { return j.game() && j.Scene() == GameScene::kName; }, 8.0f));
  j.DragRoad();
  ASSERT_TRUE(j.Until([&] { return j.game()->gameState == State::Play; }, 5.0f));
  // Car and music must be well off their start here, or a run that began again from zero could
  // pass for one that resumed.
  j.Frames(90);

  // Both passes pause the same run, so the second also checks that a resumed run can be paused
  // again.
  for (const bool byBack : {false, true}) {
    SCOPED_TRACE(byBack ? "closed by the back key" : "closed by its close button");
    GameManager* game = j.game();
    ASSERT_TRUE(j.Tap(*game->btnPause->gameObject()));
    j.Frames(30);
    ASSERT_EQ(game->gameState, State::Pause);
    ASSERT_TRUE(j.Shown(UIType::SETTING));
    // Read only after the pause has held for 30 frames, so both values are those of a standing
    // run.
    const float road = game->volumeController->Position();
    const float music = game->music->time();

    if (byBack) j.Back();
    else ASSERT_TRUE(j.Tap("UIManager/SetPanel/bg/closeBtn"));
    j.Frames(30);
    EXPECT_FALSE(j.Shown(UIType::SETTING));
    EXPECT_TRUE(game->onlineCountDown->activeInHierarchy()) << "the countdown shows";
    EXPECT_EQ(game->gameState, State::Pause);
    j.Frames(60);
    // Compared exactly: even the smallest creep of the car during the countdown fails.
    EXPECT_EQ(game->volumeController->Position(), road) << "the car stands through the countdown";
    EXPECT_FALSE(game->music->isPlaying());

    ASSERT_TRUE(j.Until([&] { return game->gameState == State::Play; }, 2.5f)) << "no drag needed";
    EXPECT_FALSE(game->onlineCountDown->activeInHierarchy());
    // Until returns once Play is seen, so the music has had hardly any time to move on.
    EXPECT_NEAR(game->music->time(), music, 0.05f) << "the music goes on from where it stopped";
    j.Frames(60);
    EXPECT_GT(game->volumeController->Position(), road);
    EXPECT_TRUE(game->music->isPlaying());
    // The road position is a fraction and EndTime is in milliseconds: 0.25 of a 120000 ms song is
    // 30 s, so the music must be within 0.1 s of that.
    EXPECT_NEAR(game->music->time(), game->GetVolumeControllerPosition() * game->CurrentSong.EndTime() / 1000.0, 0.1)
        << "car and music in step";
    EXPECT_EQ(game->musicCorrections, 0);
  }
}

}  // namespace
}  // namespace tempodash::test
