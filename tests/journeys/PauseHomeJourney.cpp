// From a paused run back home and on: the pause button's settings offer
// Restart and Home; Home leads to the main view, whose settings button then
// opens the menu form (Rate us, no Restart or Home); closing it and playing a
// song from the list starts that song's run.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/MainScene.h"
#include "menus/SongItem.h"
#include "tests/journeys/JourneyHost.h"

namespace tempodash::test {
namespace {

constexpr const char* kSettings = "UIManager/SetPanel/bg/";
constexpr const char* kView = "UIManager/MainView/";

using State = GameManager::GameState;

TEST(PauseHomeJourney, HomeFromAPausedRunThenSettingsInTheMenuFormThenASongFromTheList) {
  JourneyHost j;
  j.Online();
  ASSERT_TRUE(j.LaunchHome());
  auto& host = j.host();

  // A run, paused from its pause button: the run form.
  ASSERT_TRUE(j.Tap(std::string(kView) + "buttom/playBtn"));
  ASSERT_TRUE(j.Until([&] { return j.game() && j.Scene() == GameScene::kName; }, 8.0f));
  j.DragRoad();
  ASSERT_TRUE(j.Until([&] { return j.game()->gameState == State::Play; }, 5.0f));
  j.Frames(60);
  ASSERT_TRUE(j.Tap("GameCanvas/btnPause"));
  j.Frames(30);
  EXPECT_EQ(j.game()->gameState, State::Pause);
  ASSERT_TRUE(j.Shown(UIType::SETTING));
  EXPECT_TRUE(host.IsVisible(std::string(kSettings) + "restartBtn"));
  EXPECT_TRUE(host.IsVisible(std::string(kSettings) + "homeBtn"));
  EXPECT_FALSE(host.IsVisible(std::string(kSettings) + "imageRate"));

  // Home: the main view, and nothing of the run is left.
  ASSERT_TRUE(j.Tap(std::string(kSettings) + "homeBtn"));
  ASSERT_TRUE(j.Until([&] { return j.Scene() == MainScene::kName && j.Shown(UIType::MAIN); }, 5.0f));
  j.Frames(30);
  EXPECT_EQ(j.game(), nullptr);
  EXPECT_EQ(j.ShownPanels(), std::vector<UIType>{UIType::MAIN});
  EXPECT_EQ(j.PlayingMusic(), std::vector<std::string>{"MainView"}) << "the home music, alone";

  // Settings from the main view: the menu form.
  ASSERT_TRUE(j.Tap(std::string(kView) + "setBtn"));
  j.Frames(30);
  ASSERT_TRUE(j.Shown(UIType::SETTING));
  EXPECT_TRUE(host.IsVisible(std::string(kSettings) + "imageRate"));
  EXPECT_FALSE(host.IsVisible(std::string(kSettings) + "restartBtn"));
  EXPECT_FALSE(host.IsVisible(std::string(kSettings) + "homeBtn"));
  EXPECT_NE(host.Find(std::string(kSettings) + "imageRate"), nullptr);
  bool rateUs = false;
  for (auto* text : host.Find("UIManager/SetPanel")->GetComponentsInChildren<engine::Text>())
    rateUs = rateUs || (text->gameObject()->activeInHierarchy() && text->text() == "Rate us");
  EXPECT_TRUE(rateUs);

  // Closed: the main view is usable, and a song from the list starts its run.
  ASSERT_TRUE(j.Tap(std::string(kSettings) + "closeBtn"));
  j.Frames(40);
  EXPECT_FALSE(j.Shown(UIType::SETTING));
  ASSERT_TRUE(j.Shown(UIType::MAIN));
  SongItem* row = nullptr;
  for (auto* item : host.Find(kView)->GetComponentsInChildren<SongItem>())
    if (item->curSong && !item->curSong->isAd && item->idx == 1) row = item;
  ASSERT_NE(row, nullptr) << "the second row of the list is on screen";
  const std::string song = row->curSong->SongName();
  const int index = row->curSong->listIndex;
  engine::GameObject* play = row->btnPlay.Get();
  ASSERT_TRUE(host.TapAt(engine::RectTransform::Of(play)->ScreenRect().center()));
  EXPECT_TRUE(j.Shown(UIType::DOWNLOAD));
  EXPECT_FALSE(j.Shown(UIType::MAIN));
  EXPECT_EQ(j.RecordInt("PlaySongIdx", -1), index) << "the record keeps the song the player chose";
  ASSERT_TRUE(j.Until([&] { return j.game() && j.Scene() == GameScene::kName; }, 8.0f));
  EXPECT_EQ(j.game()->CurrentSong.SongName(), song);
  EXPECT_EQ(j.game()->gameState, State::Stop) << "waiting for the first drag";
}

}  // namespace
}  // namespace tempodash::test
