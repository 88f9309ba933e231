// A song played on hard from its row: the row's chip goes from normal to
// hard, the run is the hard level (more notes than normal), the results keep
// its best under hard's own keys with normal's best as it was, and after a
// relaunch the row still says hard.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/GameConfig.h"
#include "data/RankManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/GhostRun.h"
#include "level/LevelVariant.h"
#include "menus/SongItem.h"
#include "tests/journeys/JourneyHost.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

constexpr const char* kView = "UIManager/MainView/";
using State = GameManager::GameState;

SongItem* Row(JourneyHost& j, const std::string& song) {
  for (auto* item : j.host().Find(kView)->GetComponentsInChildren<SongItem>())
    if (item->curSong && !item->curSong->isAd && item->gameObject()->activeInHierarchy() &&
        (song.empty() ? item->idx == 1 : item->curSong->SongName() == song))
      return item;
  return nullptr;
}

std::string ChipText(SongItem& row) { return row.difficultyBtn.Get()->GetComponentInChildren<engine::Text>()->text(); }

bool TapOn(JourneyHost& j, const engine::Ref<engine::GameObject>& widget) {
  const bool reached = j.Tap(*widget.Get());
  j.Frames(10);
  return reached;
}

TEST(DifficultyJourney, HardChosenOnARowIsPlayedKeptApartFromNormalAndRememberedAfterARelaunch) {
  TempDir kept;
  std::string song;
  int levelId = 0;
  {
    JourneyHost j;
    j.Online();
    ASSERT_TRUE(j.LaunchHome());
    j.Frames(90);  // the rows slide in
    SongItem* row = Row(j, "");
    ASSERT_NE(row, nullptr) << "the second row of the list is on screen";
    song = row->curSong->SongName();
    levelId = row->curSong->LevelID();
    const int songId = row->curSong->SongID();
    const LevelRecordKey normal(levelId, LevelDifficulty::Normal), hard(levelId, LevelDifficulty::Hard);
    // A normal best from an earlier run, which the hard run must leave alone.
    row->curSong->SetLevelScore(1234, LevelDifficulty::Normal);
    EXPECT_EQ(ChipText(*row), "NORMAL");

    // Each tap is the next difficulty, round to hard again.
    for (const char* shown : {"HARD", "EASY", "NORMAL", "HARD"}) {
      ASSERT_TRUE(TapOn(j, row->difficultyBtn));
      EXPECT_EQ(ChipText(*row), shown);
    }
    EXPECT_EQ(j.RecordString(LevelRecordKey::ChoiceKey(levelId)), "hard");

    ASSERT_TRUE(TapOn(j, row->btnPlay));
    ASSERT_TRUE(
        j.Until([&] { return j.game() && j.Scene() == GameScene::kName && !j.game()->PathList.empty(); }, 8.0f));
    GameManager& game = *j.game();
    ASSERT_EQ(game.CurrentSong.SongName(), song);
    EXPECT_EQ(game.CurrentSong.GetLevelDifficulty(), LevelDifficulty::Hard);
    {
      GameManager reader;
      ASSERT_TRUE(reader.LoadNoteList(song));
      EXPECT_GT(LevelVariant::CountNotes(game.NoteDataList), LevelVariant::CountNotes(reader.NoteDataList))
          << "the run is the hard level";
    }
    j.DragRoad();
    ASSERT_TRUE(j.Until([&] { return game.gameState == State::Play; }, 5.0f));
    ASSERT_TRUE(j.DriveUntil([&] { return j.game()->gameState == State::Win; }, 300.0f));
    EXPECT_EQ(j.game()->missCount, 0);
    const int score = j.game()->Score;
    ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::GAMEOVER); }, 8.0f));
    j.Frames(60);

    EXPECT_GE(j.RecordInt(hard.Score()), score) << "the hard best, with the car's bonus";
    EXPECT_GT(j.RecordInt(hard.Star()), 0);
    EXPECT_FALSE(j.RecordString(hard.Ghost()).empty()) << "the hard run's ghost";
    EXPECT_EQ(j.RecordInt(normal.Score()), 1234) << "normal's best as it was";
    EXPECT_EQ(j.RecordInt(normal.Star()), 0);
    EXPECT_TRUE(j.RecordString(normal.Ghost()).empty());
    // The results' leaderboard is hard's, with the player's hard best on it.
    RankManager* ranks = RankManager::Instance();
    EXPECT_EQ(ranks->CurSongID(), hard.LocalBoardId(songId));
    EXPECT_TRUE(std::any_of(ranks->RankDataList().begin(), ranks->RankDataList().end(), [&](const RankData& r) {
      return r.Person().UserId() == GameConfig::myLocalId && r.Score() == j.RecordInt(hard.Score());
    }));

    j.Frames(30);
    std::filesystem::copy(j.host().dataDir(), kept.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

  // The next launch, on the record as it was left.
  JourneyHost j;
  std::filesystem::copy(kept.path(), j.host().dataDir(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  j.Online();
  ASSERT_TRUE(j.LaunchHome());
  j.Frames(90);
  SongItem* row = Row(j, song);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->curSong->GetLevelDifficulty(), LevelDifficulty::Hard);
  EXPECT_EQ(ChipText(*row), "HARD");
  EXPECT_EQ(row->curSong->LevelScore(LevelDifficulty::Normal), 1234);
  EXPECT_EQ(row->curSong->LevelScore(), j.RecordInt(LevelRecordKey(levelId, LevelDifficulty::Hard).Score()));
}

}  // namespace
}  // namespace tempodash::test
