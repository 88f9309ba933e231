// A new player's first launch, as the window runs it: the splash and the
// terms, straight into the first song, a crash, the free revive, the finish,
// the results with the chest bar, and home to the main view; then the record
// as it stands in its file.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/MainScene.h"
#include "startup/StartScene.h"
#include "tests/journeys/JourneyHost.h"

namespace tempodash::test {
namespace {

using State = GameManager::GameState;

constexpr const char* kTerms = "UIManager/ProtocolPanel/bg/";
constexpr const char* kRevive = "UIManager/RevivePanel/bg/";
constexpr const char* kResults = "UIManager/GameOverPanel/bg/";

TEST(FirstLaunchJourney, TermsFirstSongCrashReviveWinResultsHome) {
  JourneyHost j;
  j.Launch();

  // The splash, and the terms over it; nothing goes on behind them.
  EXPECT_EQ(j.Scene(), StartScene::kName);
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::PROTOCOl); }, 1.0f));
  EXPECT_TRUE(j.host().IsVisible("UIManager/LoginPanel"));
  EXPECT_EQ(j.host().Text(std::string(kTerms) + "Title"), "Before you ride");
  j.Frames(60 * 6);
  EXPECT_EQ(j.Scene(), StartScene::kName);
  EXPECT_EQ(j.RecordInt("IsAcceptProctol"), 0);
  ASSERT_TRUE(j.Tap(std::string(kTerms) + "AcceptBtn"));
  EXPECT_FALSE(j.Shown(UIType::PROTOCOl));
  EXPECT_EQ(j.RecordInt("IsAcceptProctol"), 1) << "stored at once, so the next launch skips the terms";

  // Straight into the first normal song, no main view on the way.
  const std::string first = DataManager::Instance()->GetAllSongList("normal").front()->SongName();
  ASSERT_TRUE(j.Until([&] { return j.game() != nullptr; }, 12.0f));
  EXPECT_EQ(j.Scene(), GameScene::kName);
  EXPECT_EQ(j.game()->CurrentSong.SongName(), first);
  EXPECT_EQ(j.game()->CurSongDiff, "normal");
  EXPECT_FALSE(j.Shown(UIType::MAIN));
  ASSERT_TRUE(j.Until([&] { return !j.game()->PathList.empty(); }, 3.0f)) << "the road is built";
  j.Frames(30);
  EXPECT_EQ(j.game()->gameState, State::Stop) << "the run waits for the player";

  // The first drag starts the run; then the player steers into an obstacle.
  j.DragRoad();
  ASSERT_TRUE(j.Until([&] { return j.game()->gameState == State::Play; }, 3.0f));
  ASSERT_TRUE(j.DriveUntil([&] { return j.game()->gameState == State::Over; }, 120.0f, true));
  EXPECT_FALSE(j.Shown(UIType::REVIVE)) << "the revive question comes 2 s after the crash";
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::REVIVE); }, 3.0f));
  EXPECT_EQ(j.host().Text(std::string(kRevive) + "coinBtn/Text"), "Free") << "the very first revive is free";
  ASSERT_TRUE(j.Tap(std::string(kRevive) + "coinBtn"));
  EXPECT_FALSE(j.Shown(UIType::REVIVE));

  // After the countdown the player steers it home.
  ASSERT_TRUE(j.DriveUntil([&] { return j.game() && j.game()->gameState == State::Win; }, 300.0f));
  const int score = j.game()->Score;
  EXPECT_GT(score, 0);
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::GAMEOVER); }, 5.0f));
  EXPECT_EQ(j.host().Text(std::string(kResults) + "songNameText"), first);
  // A three-star result moves the chest bar a quarter on, then the bar makes way for the buttons.
  EXPECT_GE(j.game()->Star, 3);
  j.Frames(30);
  EXPECT_TRUE(j.host().IsVisible(std::string(kResults) + "progress"));
  EXPECT_EQ(j.host().Text(std::string(kResults) + "progress/fillPercent"), "25%");
  j.Frames(60 * 4);
  EXPECT_FALSE(j.host().IsVisible(std::string(kResults) + "progress"));
  EXPECT_TRUE(j.host().IsVisible(std::string(kResults) + "bottom/nextPlay"));
  EXPECT_TRUE(j.host().IsVisible(std::string(kResults) + "closeBtn"));

  ASSERT_TRUE(j.Tap(std::string(kResults) + "closeBtn"));
  ASSERT_TRUE(j.Until([&] { return j.Scene() == MainScene::kName && j.Shown(UIType::MAIN); }, 5.0f));
  EXPECT_FALSE(j.Shown(UIType::GAMEOVER));

  // The record in its file.
  const int level = DataManager::Instance()->GetAllSongList("normal").front()->LevelID();
  EXPECT_EQ(j.RecordInt("PlayerIsFirstPlay", -1), 0) << "the next launch opens on the main view";
  EXPECT_EQ(j.RecordInt(std::to_string(level) + "LevelScore"), score);
  EXPECT_GT(j.RecordInt("PlayerCoin"), 0);
  EXPECT_EQ(j.RecordInt("PlayerStar"), 3);
  EXPECT_EQ(j.RecordString("PlayerFinishSong"), std::to_string(level)) << "the chest bar's first quarter";
  EXPECT_EQ(j.RecordInt("PlayerFinishBoxCount"), 0);
}

}  // namespace
}  // namespace tempodash::test
