// Practice from the song list: a song row's practice dialog, a section from
// the middle of the song at 85 %, the car put a second before it with the
// game clock at that rate, the restart key back to the section's start at the
// same rate, and the run to its end: the results say it was practice and the
// record in its file is as it was before.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/KeyBindings.h"
#include "engine/ui/RectTransform.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/Practice.h"
#include "menus/PracticePanel.h"
#include "menus/SongItem.h"
#include "tests/journeys/DesktopInput.h"
#include "tests/journeys/JourneyHost.h"

namespace tempodash::test {
namespace {

constexpr const char* kView = "UIManager/MainView/";
constexpr const char* kDialog = "UIManager/PracticePanel/body/";
constexpr const char* kResults = "UIManager/GameOverPanel/bg/";

using State = GameManager::GameState;

TEST(PracticeJourney, ASectionAtEightyFivePercentFromASongRowThenTheRestartKeyAndNothingCredited) {
  JourneyHost j;
  j.Online();
  ASSERT_TRUE(j.LaunchHome());
  j.Frames(90);  // the rows slide in
  // The player has moved restart from R to T in the controls.
  engine::KeyBindings::Bind(engine::InputAction::Restart, "T");
  auto& host = j.host();
  SongItem* row = nullptr;
  for (auto* item : host.Find(kView)->GetComponentsInChildren<SongItem>())
    if (item->curSong && !item->curSong->isAd && item->idx == 1) row = item;
  ASSERT_NE(row, nullptr) << "the second row of the list is on screen";
  const std::string song = row->curSong->SongName();
  // Opening a song notes it as the one chosen last and unlocks the one after
  // it for the PLAY button, practice or not; the rest is the run's credit.
  auto opened = [](std::map<std::string, engine::KeyValueStore::Value> record) {
    record.erase("PlaySongIdx");
    std::erase_if(record, [](const auto& entry) { return entry.first.ends_with("UnlockSong"); });
    return record;
  };
  const auto before = opened(j.Record());

  // The dialog: the song's sections and the three speeds.
  ASSERT_TRUE(host.TapAt(engine::RectTransform::Of(row->practiceBtn.Get())->ScreenRect().center()));
  j.Frames(1);
  ASSERT_NE(PracticePanel::Current(), nullptr);
  const auto sections = Practice::SectionsOfSong(song, row->curSong->EndTime());
  ASSERT_GE(sections.size(), 3u);
  const size_t middle = sections.size() / 2;
  const double from = sections[middle].start;
  EXPECT_EQ(host.Text(std::string(kDialog) + "section" + std::to_string(middle) + "/Text"), sections[middle].name);
  ASSERT_TRUE(j.Tap(std::string(kDialog) + "section" + std::to_string(middle)));
  ASSERT_TRUE(j.Tap(std::string(kDialog) + "rate85"));
  ASSERT_TRUE(j.Tap(std::string(kDialog) + "btnStart"));
  EXPECT_EQ(PracticePanel::Current(), nullptr) << "the dialog closes";
  EXPECT_TRUE(j.Shown(UIType::DOWNLOAD)) << "the song's own way in";

  // The run: the car a second before the section, the clock at 85 %.
  auto startRun = [&] {
    ASSERT_TRUE(j.Until([&] { return j.game() && j.Scene() == GameScene::kName; }, 8.0f));
    EXPECT_EQ(j.game()->CurrentSong.SongName(), song);
    EXPECT_TRUE(j.game()->practice.on);
    EXPECT_FLOAT_EQ(j.game()->practice.rate, 0.85f);
    j.DragRoad();
    ASSERT_TRUE(j.Until([&] { return j.game()->gameState == State::Play; }, 5.0f));
    EXPECT_NEAR(j.game()->music->time(), from - Practice::kLeadIn, 0.05);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.85f);
  };
  startRun();
  ASSERT_TRUE(j.DriveUntil([&] { return j.game()->music->time() > from + 3.0; }, 10.0f));
  EXPECT_EQ(j.game()->missCount, 0);

  // The restart key, rebound from R to T: R no longer restarts, T goes back
  // to the section's start at the same rate.
  DesktopInput input(j);
  input.Tap(SDLK_r);
  EXPECT_FALSE(j.DriveUntil([&] { return !j.game() || j.game()->gameState == State::Stop; }, 4.0f))
      << "R is no longer the restart key: the run goes on";
  input.Tap(SDLK_t);
  ASSERT_TRUE(j.Until([&] { return j.game() && j.game()->gameState == State::Stop; }, 8.0f)) << "a new run waits";
  startRun();

  // To the end, with no miss; the results say practice and credit nothing.
  ASSERT_TRUE(j.DriveUntil([&] { return j.game() && j.game()->gameState == State::Win; }, 300.0f));
  EXPECT_EQ(j.game()->missCount, 0);
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::GAMEOVER); }, 8.0f));
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << "the results at the usual pace";
  j.Frames(60 * 5);
  EXPECT_EQ(host.Text(std::string(kResults) + "songNameText").rfind("PRACTICE", 0), 0u)
      << host.Text(std::string(kResults) + "songNameText");
  const auto after = opened(j.Record());
  for (const auto& [key, value] : after) {
    auto was = before.find(key);
    EXPECT_TRUE(was != before.end() && was->second == value) << key << " changed by a practice run";
  }
  EXPECT_EQ(after.size(), before.size());
}

// The back key with the practice dialog open closes the dialog, and only the
// dialog: the main view stays, with no leave-the-game prompt over it.
TEST(PracticeJourney, TheBackKeyClosesTheDialogAndNothingElse) {
  JourneyHost j;
  j.Online();
  ASSERT_TRUE(j.LaunchHome());
  j.Frames(90);  // the rows slide in
  auto& host = j.host();
  SongItem* row = nullptr;
  for (auto* item : host.Find(kView)->GetComponentsInChildren<SongItem>())
    if (item->curSong && !item->curSong->isAd && item->idx == 1) row = item;
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(host.TapAt(engine::RectTransform::Of(row->practiceBtn.Get())->ScreenRect().center()));
  j.Frames(1);
  ASSERT_NE(PracticePanel::Current(), nullptr);

  j.Back();
  j.Frames(30);
  EXPECT_EQ(PracticePanel::Current(), nullptr) << "the dialog closes";
  EXPECT_FALSE(j.Shown(UIType::RATE)) << "no leave-the-game prompt";
  EXPECT_TRUE(j.Shown(UIType::MAIN));

  // With the dialog gone, the back key is the main view's again.
  j.Back();
  j.Frames(30);
  EXPECT_TRUE(j.Shown(UIType::RATE)) << "the bare main view asks whether to leave";
}

}  // namespace
}  // namespace tempodash::test
