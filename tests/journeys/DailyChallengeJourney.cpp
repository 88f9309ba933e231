// Today's challenge song from the main view to its results and home again,
// listening at each step: the home music must not follow the player into
// the loading screen and the run, and only one music plays at a time.
#include <gtest/gtest.h>

#include "data/ChallengeManager.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/DownLoadPanel.h"
#include "menus/MainScene.h"
#include "progress/RevivePanel.h"
#include "tests/journeys/JourneyHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

using State = GameManager::GameState;
using Music = std::vector<std::string>;

std::string Names(const Music& music) {
  std::string out;
  for (const std::string& name : music) out += (out.empty() ? "" : ", ") + name;
  return "playing: [" + out + "]";
}

TEST(DailyChallengeJourney, OneMusicAtEachStepFromTheChallengeToTheResultsAndHome) {
  JourneyHost j;
  j.Online();
  ASSERT_TRUE(j.LaunchHome());
  ASSERT_TRUE(ChallengeManager::Instance()->GetTodaySong()) << "the built-in daily list has a song for today";
  const std::string today = ChallengeManager::Instance()->GetTodaySong()->SongName();
  Music music = j.PlayingMusic();
  EXPECT_EQ(music, Music{"MainView"}) << Names(music);

  ASSERT_TRUE(j.Tap("UIManager/MainView/side/dailyBtn"));
  j.Frames(30);
  ASSERT_TRUE(j.Shown(UIType::CHALLENGE));
  EXPECT_EQ(j.host().Text("UIManager/ChallengePanel/bg/curSongNameText"), today);
  music = j.PlayingMusic();
  EXPECT_EQ(music, Music{"MainView"}) << Names(music);

  // Play: the loading screen, without the home music behind it.
  ASSERT_TRUE(j.Tap("UIManager/ChallengePanel/bg/btnPlay"));
  EXPECT_EQ(j.ShownPanels(), std::vector<UIType>{UIType::DOWNLOAD});
  EXPECT_EQ(j.RecordInt("PlaySongIdx", -1), 0);
  j.Frames(10);
  music = j.PlayingMusic();
  EXPECT_EQ(music, Music{}) << "nothing plays over the loading screen; " << Names(music);

  // The run: its own music alone.
  ASSERT_TRUE(j.Until([&] { return j.game() && j.Scene() == GameScene::kName; }, 8.0f));
  EXPECT_EQ(j.game()->CurrentSong.SongName(), today);
  EXPECT_EQ(j.game()->CurSongDiff, "endless");
  j.DragRoad();
  ASSERT_TRUE(j.Until([&] { return j.game()->gameState == State::Play; }, 5.0f));
  j.Frames(120);
  music = j.PlayingMusic();
  ASSERT_EQ(music.size(), 1u) << Names(music);
  EXPECT_NE(music.front(), "MainView");

  // A crash, no second chance: the results.
  j.game()->GameOver();
  ASSERT_TRUE(j.Until([] { return UIManager::Instance()->IsActive(UIType::REVIVE); }, 5.0f));
  UIManager::Instance()->GetPanel<RevivePanel>(UIType::REVIVE)->CancelClick();
  ASSERT_TRUE(j.Until([] { return UIManager::Instance()->IsActive(UIType::GAMEOVER); }, 10.0f));
  j.Frames(60);
  music = j.PlayingMusic();
  EXPECT_LE(music.size(), 1u) << Names(music);
  EXPECT_EQ(std::count(music.begin(), music.end(), "MainView"), 0) << Names(music);

  // Home: the home music again, alone.
  ASSERT_TRUE(j.Until([&] { return j.host().IsVisible("UIManager/GameOverPanel/bg/closeBtn"); }, 6.0f));
  // The rate prompt asks after a run; "Not now" comes after a moment.
  if (j.Shown(UIType::RATE)) {
    ASSERT_TRUE(j.Until([&] { return j.host().IsVisible("UIManager/RatePanel/bg/notText"); }, 5.0f));
    ASSERT_TRUE(j.Tap("UIManager/RatePanel/bg/notText"));
    j.Frames(40);
  }
  EXPECT_EQ(j.ShownPanels(), std::vector<UIType>{UIType::GAMEOVER});
  ASSERT_TRUE(j.Tap("UIManager/GameOverPanel/bg/closeBtn"));
  ASSERT_TRUE(j.Until([&] { return j.Scene() == MainScene::kName && j.Shown(UIType::MAIN); }, 5.0f));
  j.Frames(30);
  music = j.PlayingMusic();
  EXPECT_EQ(music, Music{"MainView"}) << Names(music);
}

}  // namespace
}  // namespace tempodash::test
