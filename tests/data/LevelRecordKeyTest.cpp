// A song's bests per difficulty in the player's record: the keys of each
// difficulty, a record from before difficulties existed read as normal, and
// the row's choice remembered per song across launches.
#include <gtest/gtest.h>

#include "data/LevelRecordKey.h"
#include "data/SongData.h"
#include "tests/data/CatalogueFixture.h"

namespace tempodash::test {
namespace {

TEST(LevelRecordKey, NormalKeepsTheOldKeysAndTheOthersHaveTheirOwn) {
  struct Case {
    LevelDifficulty difficulty;
    const char *name, *score, *star, *ghost;
    int board, localBoard;
  } cases[] = {
      {LevelDifficulty::Normal, "normal", "1005LevelScore", "1005LevelStar", "1005LevelGhost", 3, 5},
      {LevelDifficulty::Easy, "easy", "1005LevelScore_easy", "1005LevelStar_easy", "1005LevelGhost_easy", 4, 1'000'005},
      {LevelDifficulty::Hard, "hard", "1005LevelScore_hard", "1005LevelStar_hard", "1005LevelGhost_hard", 1, 2'000'005},
  };
  for (const Case& c : cases) {
    const LevelRecordKey key(1005, c.difficulty);
    EXPECT_STREQ(LevelRecordKey::Name(c.difficulty), c.name);
    EXPECT_EQ(LevelRecordKey::Parse(c.name), c.difficulty);
    EXPECT_EQ(key.Score(), c.score);
    EXPECT_EQ(key.Star(), c.star);
    EXPECT_EQ(key.Ghost(), c.ghost);
    EXPECT_EQ(key.BoardNumber(3), c.board) << "normal keeps the run mode's board (3: endless)";
    EXPECT_EQ(key.LocalBoardId(5), c.localBoard);
  }
  for (const char* other : {"", "Hard", "expert", "online"}) EXPECT_FALSE(LevelRecordKey::Parse(other)) << other;
  EXPECT_EQ(LevelRecordKey::Next(LevelDifficulty::Easy), LevelDifficulty::Normal);
  EXPECT_EQ(LevelRecordKey::Next(LevelDifficulty::Normal), LevelDifficulty::Hard);
  EXPECT_EQ(LevelRecordKey::Next(LevelDifficulty::Hard), LevelDifficulty::Easy);
}

TEST_F(CatalogueTest, BestsAreKeptPerDifficultyAndAnOldRecordReadsAsNormal) {
  // A record from before difficulties: only the old keys.
  engine::PlayerPrefs::SetInt("2005LevelScore", 15300);
  engine::PlayerPrefs::SetInt("2005LevelStar", 3);
  SetBuiltInSongList(Json::array({SongRecord(2005, "A"), SongRecord(1006, "B")}).dump());
  auto song = DataManager::Instance()->GetLevelDataByLevelID(2005);
  EXPECT_EQ(song->GetLevelDifficulty(), LevelDifficulty::Normal);
  EXPECT_EQ(song->LevelScore(), 15300);
  EXPECT_EQ(song->LevelStar(), 3);
  for (LevelDifficulty d : {LevelDifficulty::Easy, LevelDifficulty::Hard}) {
    EXPECT_EQ(song->LevelScore(d), 0);
    EXPECT_EQ(song->LevelStar(d), 0);
  }

  // Hard chosen and bettered: normal's bests stay as they were.
  song->ChooseLevelDifficulty(LevelDifficulty::Hard);
  EXPECT_EQ(song->LevelScore(), 0) << "the row shows hard's best";
  song->SetLevelScore(20100);
  song->SetLevelStar(2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("2005LevelScore_hard"), 20100);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("2005LevelStar_hard"), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("2005LevelScore"), 15300);
  EXPECT_EQ(engine::PlayerPrefs::GetString("2005LevelDifficulty"), "hard");

  // Next launch: the choice and every best come back; other songs stay normal.
  Relaunch();
  song = DataManager::Instance()->GetLevelDataByLevelID(2005);
  EXPECT_EQ(song->GetLevelDifficulty(), LevelDifficulty::Hard);
  EXPECT_EQ(song->LevelScore(), 20100);
  EXPECT_EQ(song->LevelScore(LevelDifficulty::Normal), 15300);
  EXPECT_EQ(song->LevelStar(LevelDifficulty::Normal), 3);
  EXPECT_EQ(DataManager::Instance()->GetLevelDataByLevelID(1006)->GetLevelDifficulty(), LevelDifficulty::Normal);

  // A stored choice the game does not know reads as normal.
  engine::PlayerPrefs::SetString("1006LevelDifficulty", "expert");
  Relaunch();
  EXPECT_EQ(DataManager::Instance()->GetLevelDataByLevelID(1006)->GetLevelDifficulty(), LevelDifficulty::Normal);
}

}  // namespace
}  // namespace tempodash::test
