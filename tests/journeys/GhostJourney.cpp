// A song's best run comes back as a ghost: a run to the finish is the song's
// first score, so the results store its lanes beside the best score; the next
// run of the song shows a translucent car driving those lanes. Switched off in
// the settings, the next run has none.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/GhostRun.h"
#include "menus/MainScene.h"
#include "tests/journeys/JourneyHost.h"

namespace tempodash::test {
namespace {

using State = GameManager::GameState;
constexpr const char* kView = "UIManager/MainView/";

GhostRun* Ghost(JourneyHost& j) { return j.game()->gameObject()->GetComponent<GhostRun>(); }

bool StartSong(JourneyHost& j) {
  if (!j.Tap(std::string(kView) + "buttom/playBtn")) return false;
  if (!j.Until([&] { return j.game() && j.Scene() == GameScene::kName && !j.game()->PathList.empty(); }, 8.0f))
    return false;
  j.Frames(5);
  return true;
}

TEST(GhostJourney, TheBestRunsLanesAreStoredAndDrivenByAGhostInTheNextRunUntilSwitchedOff) {
  JourneyHost j;
  j.Online();
  ASSERT_TRUE(j.LaunchHome());

  // The first run of the song: no ghost yet; to the finish, a new best.
  ASSERT_TRUE(StartSong(j));
  const SongData song = j.game()->CurrentSong;
  EXPECT_EQ(Ghost(j)->ghostCar(), nullptr);
  j.DragRoad();
  ASSERT_TRUE(j.Until([&] { return j.game()->gameState == State::Play; }, 5.0f));
  ASSERT_TRUE(j.DriveUntil([&] { return j.game()->gameState == State::Win; }, 300.0f));
  const GhostTrack best = Ghost(j)->recorded();
  ASSERT_GT(best.changes().size(), 2u) << "the run changed lanes";
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::GAMEOVER); }, 5.0f));
  const std::string stored = j.RecordString(GhostRun::KeyOf(song));
  EXPECT_EQ(stored, best.Encode()) << "beside " << song.LevelID() << "LevelScore";
  ASSERT_TRUE(j.Until([&] { return j.host().IsVisible("UIManager/GameOverPanel/bg/closeBtn"); }, 6.0f));
  if (j.Shown(UIType::RATE)) {
    ASSERT_TRUE(j.Until([&] { return j.host().IsVisible("UIManager/RatePanel/bg/notText"); }, 5.0f));
    ASSERT_TRUE(j.Tap("UIManager/RatePanel/bg/notText"));
    j.Frames(40);
  }
  ASSERT_TRUE(j.Tap("UIManager/GameOverPanel/bg/closeBtn"));
  ASSERT_TRUE(j.Until([&] { return j.Scene() == MainScene::kName && j.Shown(UIType::MAIN); }, 5.0f));

  // The next run of the song: the ghost drives the stored lanes.
  ASSERT_TRUE(StartSong(j));
  ASSERT_EQ(j.game()->CurrentSong.SongName(), song.SongName());
  ASSERT_NE(Ghost(j)->ghostCar(), nullptr);
  j.DragRoad();
  ASSERT_TRUE(j.Until([&] { return j.game()->gameState == State::Play; }, 5.0f));
  int samples = 0, wrong = 0;
  j.DriveUntil(
      [&] {
        const auto ms = static_cast<int32_t>(j.game()->timeCount * 1000.0);
        // A lane held for 0.3 s: the ghost has long arrived there.
        if (best.LaneAt(ms) == best.LaneAt(ms - 300)) {
          ++samples;
          if (GhostRun::LaneOf(Ghost(j)->ghostLateral()) != best.LaneAt(ms)) {
            ++wrong;
            ADD_FAILURE() << "at " << ms << " ms the ghost is in lane " << GhostRun::LaneOf(Ghost(j)->ghostLateral())
                          << ", the best run was in lane " << best.LaneAt(ms);
          }
        }
        return j.game()->timeCount > 20.0;
      },
      30.0f);
  EXPECT_GT(samples, 600);
  EXPECT_EQ(wrong, 0);

  // Switched off in the settings: the next run has no ghost.
  ASSERT_TRUE(j.Tap(*j.game()->btnPause->gameObject()));
  j.Frames(30);
  ASSERT_TRUE(j.Tap("UIManager/SetPanel/bg/homeBtn"));
  ASSERT_TRUE(j.Until([&] { return j.Scene() == MainScene::kName && j.Shown(UIType::MAIN); }, 5.0f));
  ASSERT_TRUE(j.Tap(std::string(kView) + "setBtn"));
  j.Frames(30);
  EXPECT_EQ(j.host().Text("UIManager/SetPanel/bg/ghostBtn/Text"), "Ghost car: on");
  ASSERT_TRUE(j.Tap("UIManager/SetPanel/bg/ghostBtn"));
  EXPECT_EQ(j.host().Text("UIManager/SetPanel/bg/ghostBtn/Text"), "Ghost car: off");
  EXPECT_EQ(j.RecordInt(GhostRun::kEnabledKey, -1), 0);
  ASSERT_TRUE(j.Tap("UIManager/SetPanel/bg/closeBtn"));
  j.Frames(30);
  ASSERT_TRUE(StartSong(j));
  EXPECT_EQ(Ghost(j)->ghostCar(), nullptr);
  EXPECT_EQ(j.RecordString(GhostRun::KeyOf(song)), stored) << "the stored ghost stays";
}

}  // namespace
}  // namespace tempodash::test
