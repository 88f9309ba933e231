// A song played to the results twice: a crash given up on is the song's first
// best (no margin: there was nothing to beat) with notes left uncaught; the
// next run to the finish beats it, and the card shows by how much, with the
// run's misses, best combo and accuracy; the record holds the new best and
// each run's coins once.
#include <gtest/gtest.h>

#include <string>

#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/MainScene.h"
#include "progress/GameOverPanel.h"
#include "tests/journeys/JourneyHost.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

using State = GameManager::GameState;
constexpr const char* kView = "UIManager/MainView/";
constexpr const char* kResults = "UIManager/GameOverPanel/bg/";

std::string R(const std::string& part) { return std::string(kResults) + part; }

bool StartSong(JourneyHost& j) {
  if (!j.Tap(std::string(kView) + "buttom/playBtn")) return false;
  if (!j.Until([&] { return j.game() && j.Scene() == GameScene::kName && !j.game()->PathList.empty(); }, 8.0f))
    return false;
  j.Frames(5);
  j.DragRoad();
  return j.Until([&] { return j.game()->gameState == State::Play; }, 5.0f);
}

// Past the count-up, then home (answering the rating prompt when it comes).
bool GoHome(JourneyHost& j) {
  if (!j.Until([&] { return j.host().IsVisible(R("closeBtn")); }, 6.0f)) return false;
  if (j.Shown(UIType::RATE)) {
    if (!j.Until([&] { return j.host().IsVisible("UIManager/RatePanel/bg/notText"); }, 5.0f)) return false;
    if (!j.Tap("UIManager/RatePanel/bg/notText")) return false;
    j.Frames(40);
  }
  if (!j.Tap(R("closeBtn"))) return false;
  return j.Until([&] { return j.Scene() == MainScene::kName && j.Shown(UIType::MAIN); }, 5.0f);
}

TEST(ResultsFiguresJourney, TheSecondRunOfASongShowsItsMarginOverTheFirstAndTheRunsFigures) {
  JourneyHost j;
  j.Online();
  ASSERT_TRUE(j.LaunchHome());

  // The first run: a good start, then into an obstacle, and the revive declined.
  ASSERT_TRUE(StartSong(j));
  const std::string level = std::to_string(j.game()->CurrentSong.LevelID());
  ASSERT_EQ(j.RecordInt(level + "LevelScore"), 0);
  ASSERT_TRUE(j.DriveUntil([&] { return j.game()->Score >= 3000; }, 120.0f));
  ASSERT_TRUE(j.DriveUntil([&] { return j.game()->gameState == State::Over; }, 120.0f, true));
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::REVIVE); }, 3.0f));
  // "No thanks" comes when the offer's time runs out.
  ASSERT_TRUE(j.Until([&] { return j.host().IsVisible("UIManager/RevivePanel/bg/closeBtn"); }, 8.0f));
  ASSERT_TRUE(j.Tap("UIManager/RevivePanel/bg/closeBtn"));
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::GAMEOVER); }, 3.0f));
  const int first = j.game()->Score;
  ASSERT_TRUE(j.Until([&] { return j.host().IsVisible(R("newScoreSp")); }, 4.0f));
  EXPECT_FALSE(j.host().IsVisible(R("bestMarginText"))) << "a first score has no earlier best to beat";
  EXPECT_FALSE(j.host().IsVisible(R("noNewBestText")));
  EXPECT_EQ(j.host().Text(R("misses/value")), std::to_string(j.game()->missCount));
  EXPECT_NE(j.host().Text(R("accuracy/value")), "100.0%") << "the notes after the crash were never caught";
  EXPECT_EQ(j.RecordInt(level + "LevelScore"), first);
  const int coinsAfterFirst = j.RecordInt("PlayerCoin");
  ASSERT_TRUE(GoHome(j));

  // The second run of the song, to the finish without a miss: a new best by the difference.
  ASSERT_TRUE(StartSong(j));
  ASSERT_EQ(std::to_string(j.game()->CurrentSong.LevelID()), level);
  ASSERT_TRUE(j.DriveUntil([&] { return j.game()->gameState == State::Win; }, 300.0f));
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::GAMEOVER); }, 5.0f));
  const int second = j.game()->Score;
  ASSERT_GT(second, first);
  ASSERT_TRUE(j.Until([&] { return j.host().IsVisible(R("bestMarginText")); }, 4.0f));
  EXPECT_TRUE(j.host().IsVisible(R("newScoreSp")));
  EXPECT_FALSE(j.host().IsVisible(R("noNewBestText")));
  EXPECT_EQ(j.host().Text(R("bestMarginText")), std::string("+").append(NumberFormat::Thousands(second - first)));
  EXPECT_EQ(j.host().Text(R("scoreBestText")), NumberFormat::Thousands(second));
  EXPECT_EQ(j.host().Text(R("misses/value")), "0");
  EXPECT_EQ(j.host().Text(R("combo/value")), NumberFormat::Thousands(j.game()->maxCombo));
  EXPECT_EQ(j.host().Text(R("accuracy/value")), "100.0%");

  // The record: the new best, and the second run's coins paid once.
  EXPECT_EQ(j.RecordInt(level + "LevelScore"), second);
  EXPECT_EQ(j.RecordInt("PlayerCoin"), coinsAfterFirst + j.game()->ExtraCoinNum);
  UIManager::Instance()->ShowPanel(UIType::GAMEOVER, false);  // shown again for the same run
  j.Frames(5);
  EXPECT_EQ(j.RecordInt("PlayerCoin"), coinsAfterFirst + j.game()->ExtraCoinNum);
  ASSERT_TRUE(GoHome(j));
}

}  // namespace
}  // namespace tempodash::test
