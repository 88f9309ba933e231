/*
 * Checks how the daily song is chosen, kept and cleared, with the clock and the player's record
 * under the test's control. A test puts an encrypted list in place, as the built-in resource or
 * the stored file, and then asks for ChallengeManager::Instance(), which reads its list once when
 * it is made, so the list has to be there first. GetTodaySong then works from the index and change
 * date in the record, and RelaunchChallenge stands in for a new start of the game. Progress is
 * planted straight in PlayerPrefs, so a test can tell whether a new day wiped it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "core/DateTime.h"
#include "data/ChallengeManager.h"
#include "data/SongData.h"
#include "engine/object/SceneManager.h"
#include "tests/data/CatalogueFixture.h"

namespace tempodash::test {
namespace {

using engine::PlayerPrefs;

// Reduces a list to its level ids in list order, so one comparison checks members, count and order
// together.
std::vector<int> LevelIds(const ChallengeManager::SongList& list) {
  std::vector<int> ids;
  for (auto& s : list) ids.push_back(s->LevelID());
  return ids;
}

// Five normal daily songs, 2101 to 2105, with a hard level of the first song between them.
Json FiveDailySongs() {
  return Json::array({SongRecord(2101, "D1"), SongRecord(3101, "D1", "hard"), SongRecord(2102, "D2"),
                      SongRecord(2103, "D3"), SongRecord(2104, "D4"), SongRecord(2105, "D5")});
}

// Adds the daily list's two sources and a relaunch to the clocked fixture. The helpers are static
// because they touch only global state: resources, files, the store and the single manager.
class DailyChallengeTest : public ClockedCatalogueTest {
 protected:
  // Encrypts the list as the loader expects it. Call it before the test's first Instance(); a
  // manager that already exists keeps the songs it has loaded.
  static void SetBuiltInDailyList(const Json& list) {
    engine::Resources::AddMemory(GameConfig::dailySongLocalPatch,
                                 AESUtils::AESEncrypt(list.dump(), GameConfig::aesKey()));
  }
  // Writes the copy that takes precedence over the built-in list, in the same encrypted form and
  // under the same key.
  static void WriteStoredDailyList(const Json& list) {
    engine::FileUtil::WriteAtomic(GameConfig::dailySongPatch(),
                                  AESUtils::AESEncrypt(list.dump(), GameConfig::aesKey()));
  }
  // The next launch: the manager is made again and the store reopened.
  static void RelaunchChallenge() {
    // Existing() is asked instead of Instance() because Instance() would make a manager just to
    // destroy it. Immediate destruction matters too: the next Instance() in the same test must
    // build a new one.
    if (ChallengeManager* cm = ChallengeManager::Existing()) engine::GameObject::DestroyImmediate(cm->gameObject());
    PlayerPrefs::Close();
  }
  // Progress a player could have on a level: best score, stars and both claims.
  static void GiveProgress(int levelId, int stars) {
    // These are the keys without a difficulty suffix, so the progress is that of the normal level.
    // The two claims below carry no level id: they belong to whichever song is today's, which is
    // why a change of song has to reset them.
    PlayerPrefs::SetInt(std::to_string(levelId) + "LevelScore", 9000);
    PlayerPrefs::SetInt(std::to_string(levelId) + "LevelStar", stars);
    ChallengeManager::SaveAcieveHaveGet(0, 1);
    ChallengeManager::SaveAcieveHaveGet(1, 1);
  }
  // True only when all four values are cleared. The default of -1 separates a score or star
  // written as 0 from a key that is missing, so a level that was never touched does not pass as
  // cleared.
  static bool ProgressCleared(int levelId) {
    return PlayerPrefs::GetInt(std::to_string(levelId) + "LevelScore", -1) == 0 &&
           PlayerPrefs::GetInt(std::to_string(levelId) + "LevelStar", -1) == 0 && !ChallengeManager::AcieveHaveGet(0) &&
           !ChallengeManager::AcieveHaveGet(1);
  }
};

// Follows one song through a first pick, play later that day and a relaunch. Clearing belongs to
// the change of song, not to the question, so asking again must leave the new progress alone.
TEST_F(DailyChallengeTest, FirstCallPicksTheFirstSongAndClearsItThenTheDayKeepsIt) {
  SetBuiltInDailyList(FiveDailySongs());
  GiveProgress(2101, 5);  // left over from an earlier install with the same record
  // With nothing stored the index reads as -1, which is how a first call differs from index 0, the
  // first song.
  EXPECT_EQ(ChallengeManager::GetTodaySongIdx(), -1);
  ChallengeManager* cm = ChallengeManager::Instance();
  for (const auto& song : cm->SongDataList()) EXPECT_TRUE(song->isDailySong) << song->LevelID();

  auto today = cm->GetTodaySong();
  ASSERT_NE(today, nullptr);
  EXPECT_EQ(today->LevelID(), 2101);
  EXPECT_EQ(ChallengeManager::GetTodaySongIdx(), 0);
  EXPECT_EQ(PlayerPrefs::GetString("DailySongTime"), now.ToRecordText());
  // Both views are checked: the song object, built while the record still held 5 stars, and the
  // stored keys.
  EXPECT_EQ(today->LevelStar(), 0);
  EXPECT_TRUE(ProgressCleared(2101));

  // Played and claimed later the same day: nothing is cleared again, in this
  // launch or the next one.
  today->SetLevelStar(4);
  today->SetLevelScore(1200);
  ChallengeManager::SaveAcieveHaveGet(0, 1);
  // The last second of the same day. The very same song object must come back, and after the
  // relaunch the same level with the stars and score just earned.
  SetClock({2026, 6, 15, 23, 59, 59});
  EXPECT_EQ(cm->GetTodaySong(), today);
  RelaunchChallenge();
  auto again = ChallengeManager::Instance()->GetTodaySong();
  EXPECT_EQ(again->LevelID(), 2101);
  EXPECT_EQ(again->LevelStar(), 4);
  EXPECT_EQ(again->LevelScore(), 1200);
  EXPECT_TRUE(ChallengeManager::AcieveHaveGet(0));
}

// Runs one manager through several stored states. It can do so because GetTodaySong goes back to
// the record's index and date at each call instead of remembering its last answer.
TEST_F(DailyChallengeTest, ANewCalendarDayMovesOnOnceAndWrapsAfterTheLast) {
  SetBuiltInDailyList(FiveDailySongs());
  // storedIdx and changed are what the record holds beforehand, and asked is the clock at the
  // call. idx is the expected place in the normal list, and cleared tells whether a new song was
  // chosen, which also moves the stored date.
  struct Case {
    const char* what;
    int storedIdx;
    DateTime changed, asked;
    int idx;
    bool cleared;
  };
  // Moving on is one step within five songs: 1 becomes 2, while 4 + 1 = 5 is past the end and
  // becomes 0. An index outside the list is replaced by 0 even on the same day, as with 7. INT_MAX
  // must reach 0 without an overflow when one is added. The new year row goes from day 365 to day
  // 1, so comparing days of the year alone would miss it.
  const Case cases[] = {
      {"next day", 1, {2026, 6, 15, 22, 0, 0}, {2026, 6, 16, 0, 0, 1}, 2, true},
      {"a week later: still one step", 1, {2026, 6, 8, 9, 0, 0}, {2026, 6, 15, 9, 0, 0}, 2, true},
      {"last song, next day wraps", 4, {2026, 6, 15, 9, 0, 0}, {2026, 6, 16, 9, 0, 0}, 0, true},
      {"new year, earlier day of the year", 2, {2026, 12, 31, 9, 0, 0}, {2027, 1, 1, 0, 0, 0}, 3, true},
      {"same day", 2, {2026, 6, 15, 0, 0, 1}, {2026, 6, 15, 23, 0, 0}, 2, false},
      {"clock set back", 2, {2026, 6, 15, 9, 0, 0}, {2026, 6, 14, 9, 0, 0}, 2, false},
      {"list got shorter", 7, {2026, 6, 15, 9, 0, 0}, {2026, 6, 15, 10, 0, 0}, 0, true},
      {"damaged negative index", -9, {2026, 6, 15, 9, 0, 0}, {2026, 6, 16, 10, 0, 0}, 0, true},
      {"largest index, next day", INT_MAX, {2026, 6, 15, 9, 0, 0}, {2026, 6, 16, 10, 0, 0}, 0, true},
  };
  ChallengeManager* cm = ChallengeManager::Instance();
  const auto& normal = cm->GetAllSongList();
  // The loop indexes this list directly, so a wrong size has to stop the test here.
  ASSERT_EQ(normal.size(), 5u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChallengeManager::SetTodaySongIdx(c.storedIdx);
    ChallengeManager::SetDailySongTime(c.changed);
    // Works because the normal levels are numbered without gaps: index 2 is level 2103. The hard
    // level 3101 takes no index.
    const int levelId = 2101 + c.idx;
    GiveProgress(levelId, 6);
    // GiveProgress writes to the store only, and the song objects were made before the loop.
    // Setting the stars through the song as well makes sure the object starts at 6 in each case.
    normal[static_cast<size_t>(c.idx)]->SetLevelStar(6);
    SetClock(c.asked);
    auto today = cm->GetTodaySong();
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->LevelID(), levelId);
    EXPECT_EQ(ChallengeManager::GetTodaySongIdx(), c.cleared ? c.idx : c.storedIdx);
    EXPECT_EQ(ProgressCleared(levelId), c.cleared);
    EXPECT_EQ(today->LevelStar(), c.cleared ? 0 : 6);
    // The expected date takes a trip through the record text because that text drops the minutes
    // and the half of the day. 22:00 is read back as 10:00, so comparing with the plain DateTime
    // would fail.
    EXPECT_EQ(ChallengeManager::GetDailySongTime(),
              DateTime::ParseRecordText((c.cleared ? c.asked : c.changed).ToRecordText()));
  }
}

// A date that cannot be read becomes the earliest date, so the player gets a new song instead of
// being stuck. The last text looks normal but is refused: the number after the hour must repeat
// the day, and 30 is not 15.
TEST_F(DailyChallengeTest, UnreadableChangeDateCountsAsLongAgo) {
  for (const char* text : {"1970-1-1 00:00:00", "", "garbage", "06/15/2026 10:30:00"}) {
    PlayerPrefs::SetString("DailySongTime", text);
    EXPECT_TRUE(ChallengeManager::CanUpdateDailySong()) << text;
  }
  PlayerPrefs::DeleteKey("DailySongTime");
  EXPECT_TRUE(ChallengeManager::CanUpdateDailySong());
  EXPECT_EQ(ChallengeManager::GetDailySongTime(), DateTime::MinValue());
}

// Covers the three views of one list: all songs, normal songs only, and levels grouped by song,
// where 2101 and 3101 share song id 101.
TEST_F(DailyChallengeTest, ListsKeepFileOrderAndTheNormalListStaysFixed) {
  SetBuiltInDailyList(FiveDailySongs());
  ChallengeManager* cm = ChallengeManager::Instance();
  EXPECT_EQ(LevelIds(cm->SongDataList()), (std::vector<int>{2101, 3101, 2102, 2103, 2104, 2105}));
  const auto& normal = cm->GetAllSongList();
  EXPECT_EQ(LevelIds(normal), (std::vector<int>{2101, 2102, 2103, 2104, 2105}));
  for (size_t i = 0; i < normal.size(); ++i) EXPECT_EQ(normal[i]->listIndex, static_cast<int>(i));
  // Addresses are compared, not contents: repeated calls must hand out the same list, so a
  // reference taken earlier stays useful.
  EXPECT_EQ(&cm->GetAllSongList(), &normal);
  EXPECT_EQ(LevelIds(cm->GetLevelListBySongID(101)), (std::vector<int>{2101, 3101}));
  EXPECT_EQ(&cm->GetLevelListBySongID(101), &cm->LevelDic().at(101));
  // An unknown song gives an empty list, while an unknown level gives null, so callers have to
  // check the two differently.
  EXPECT_TRUE(cm->GetLevelListBySongID(7).empty());
  EXPECT_EQ(cm->GetLevelDataByLevelID(3101)->Difficulty(), "hard");
  EXPECT_EQ(cm->GetLevelDataByLevelID(4242), nullptr);

  // Today's song comes from the replaced normal list, not from SongDataList. No index is stored
  // yet, so the first pick is index 0, which is now 2105.
  cm->SetAllSongList({cm->GetLevelDataByLevelID(2105)});
  EXPECT_EQ(cm->GetTodaySong()->LevelID(), 2105);
}

TEST_F(DailyChallengeTest, RewardWaitsAtThreeStarsThenAtSixUntilClaimed) {
  SetBuiltInDailyList(FiveDailySongs());
  ChallengeManager* cm = ChallengeManager::Instance();
  // Asked for before any stars are set, because this first call picks the song and clears its
  // progress.
  auto today = cm->GetTodaySong();
  auto hard = cm->GetLevelDataByLevelID(3101);  // same song, not a normal level: never counts
  hard->SetLevelStar(6);
  struct Step {
    int stars;
    int claim;  // achievement claimed before asking, or -1
    bool waiting;
  };
  // The steps build on each other, since a claim stays in the record. Achievement 0 is due from
  // three stars and achievement 1 at six: after 0 is claimed, five stars leave nothing waiting,
  // and the sixth star opens the other one.
  const Step steps[] = {{0, -1, false}, {2, -1, false}, {3, -1, true}, {5, -1, true},
                        {5, 0, false},  {6, -1, true},  {6, 1, false}};
  for (const Step& s : steps) {
    today->SetLevelStar(s.stars);
    if (s.claim >= 0) ChallengeManager::SaveAcieveHaveGet(s.claim, 1);
    EXPECT_EQ(cm->HaveGetReward(), s.waiting) << s.stars << " stars, claimed " << s.claim;
  }
  // Six stars with only the crown claimed: the stars achievement still waits.
  ChallengeManager::SaveAcieveHaveGet(0, 0);
  EXPECT_TRUE(cm->HaveGetReward());

  // The next day brings the next song with nothing to claim.
  SetClock({2026, 6, 16, 8, 0, 0});
  // Asked before GetTodaySong, so HaveGetReward has to notice the new day itself. With yesterday's
  // six stars and open claim it would still say true.
  EXPECT_FALSE(cm->HaveGetReward());
  EXPECT_EQ(cm->GetTodaySong()->LevelID(), 2102);
}

TEST_F(DailyChallengeTest, StoredListWinsAndADamagedOneIsDeletedForTheBuiltInList) {
  SetBuiltInDailyList(Json::array({SongRecord(2101, "BuiltIn")}));
  WriteStoredDailyList(Json::array({SongRecord(2201, "Stored1"), SongRecord(2202, "Stored2")}));
  EXPECT_EQ(LevelIds(ChallengeManager::Instance()->SongDataList()), (std::vector<int>{2201, 2202}));

  // Two kinds of damage: text that cannot be decrypted, and a properly encrypted file whose
  // content is an object where a list is expected. Both must lead to the same fallback.
  for (const char* damage : {"not an envelope", "records"}) {
    SCOPED_TRACE(damage);
    RelaunchChallenge();
    if (std::string(damage) == "records") WriteStoredDailyList(Json::object({{"not", "a list"}}));
    else engine::FileUtil::WriteAtomic(GameConfig::dailySongPatch(), damage);
    LogCapture log;
    EXPECT_EQ(LevelIds(ChallengeManager::Instance()->SongDataList()), (std::vector<int>{2101}));
    EXPECT_FALSE(engine::FileUtil::Exists(GameConfig::dailySongPatch()));
    EXPECT_EQ(ChallengeManager::Instance()->GetTodaySong()->LevelID(), 2101);
  }
  // One more launch with the damaged file already gone: the built-in list is now used simply
  // because no stored one exists.
  RelaunchChallenge();
  EXPECT_EQ(LevelIds(ChallengeManager::Instance()->SongDataList()), (std::vector<int>{2101}));
}

TEST_F(DailyChallengeTest, BadRecordEndsTheReadingKeepingTheRecordsBeforeIt) {
  SetBuiltInDailyList(Json::array({SongRecord(2101, "BuiltIn")}));
  Json bad = SongRecord(2203, "Bad");
  // Field 0 is read as a number, so text there makes the record fail when a song is built from it.
  bad[0] = "not a number";
  WriteStoredDailyList(Json::array({SongRecord(2201, "Good"), bad, SongRecord(2204, "After")}));
  LogCapture log;
  // A list that breaks halfway is not replaced by the built-in one: 2201 stays, 2204 is never
  // reached and 2101 does not appear. The file is still deleted, so the next launch starts without
  // it.
  EXPECT_EQ(LevelIds(ChallengeManager::Instance()->SongDataList()), (std::vector<int>{2201}));
  EXPECT_FALSE(engine::FileUtil::Exists(GameConfig::dailySongPatch()));

  std::vector<int> handed;
  // Written again because the reading above deleted it. This time the loader is called directly:
  // the failure inside the callback comes out as a false result, and the records handed over
  // before it stay with the caller.
  WriteStoredDailyList(Json::array({SongRecord(2201, "Good"), bad}));
  EXPECT_FALSE(ChallengeManager::LoadDecryptDataFromPath(GameConfig::dailySongPatch(), [&](const Json& record) {
    SongData song(record);
    handed.push_back(song.LevelID());
  }));
  EXPECT_EQ(handed, (std::vector<int>{2201}));
  EXPECT_FALSE(engine::FileUtil::Exists(GameConfig::dailySongPatch()));
}

TEST_F(DailyChallengeTest, WithoutAnyListThereIsNoSongAndTheRecordStaysAsItWas) {
  // A stored copy that cannot be deleted (a folder in its place) and a broken built-in list.
  std::filesystem::create_directories(GameConfig::dailySongPatch() + "/stuck");
  engine::Resources::AddMemory(GameConfig::dailySongLocalPatch, "garbage");
  LogCapture log;
  ChallengeManager* cm = ChallengeManager::Instance();
  EXPECT_TRUE(cm->SongDataList().empty());
  EXPECT_EQ(cm->GetTodaySong(), nullptr);
  EXPECT_FALSE(cm->HaveGetReward());
  // Neither index nor date may be written while there is no song; otherwise a later launch with a
  // good list would not count as a first pick.
  EXPECT_EQ(ChallengeManager::GetTodaySongIdx(), -1);
  EXPECT_FALSE(PlayerPrefs::HasKey("DailySongTime"));
  // A missing resource returns false without calling back, and FAIL() would report any call.
  EXPECT_FALSE(ChallengeManager::LoadResourDataDecrypt("GameData/NoSuchList", [](const Json&) { FAIL(); }));
}

// Sets no list of its own, so it reads the one the game ships and guards that data against
// mistakes.
TEST_F(DailyChallengeTest, BuiltInDailyListNamesBuiltSongsWithLevelsOfTheirOwn) {
  ChallengeManager* cm = ChallengeManager::Instance();
  const auto& normal = cm->GetAllSongList();
  ASSERT_FALSE(normal.empty());
  for (const auto& song : cm->SongDataList()) {
    SCOPED_TRACE(song->SongName());
    EXPECT_TRUE(engine::Resources::Exists("Level/" + song->SongName() + "-hard"));
    EXPECT_TRUE(engine::Resources::Exists("Level/" + song->SongName() + "-terrain"));
    // A new daily song clears its level's best: it must not be a catalogue level.
    EXPECT_EQ(DataManager::Instance()->GetLevelDataByLevelID(song->LevelID()), nullptr);
  }
  // On an empty record the first pick is index 0, so it must be the front song.
  EXPECT_EQ(cm->GetTodaySong(), normal.front());
}

TEST_F(DailyChallengeTest, InstanceSurvivesSceneLoadsAndIsReadyWhileASceneIsBuilt) {
  SetBuiltInDailyList(FiveDailySongs());
  size_t seenSongs = 0;
  ChallengeManager* seen = nullptr;
  // The builder runs inside LoadScene, so this asks for the manager while the scene is still being
  // made. It captures this test's locals by reference and may therefore run only during this test.
  engine::SceneManager::Register("ChallengeScene", [&](engine::Scene&) {
    seen = ChallengeManager::Instance();
    seenSongs = seen->SongDataList().size();
  });
  engine->Scenes().LoadScene("ChallengeScene");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seenSongs, 6u);
  EXPECT_EQ(seen->gameObject()->name(), "ChallengeManager");
  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  // Changing scene must neither destroy the manager nor make it load again: same pointer, still
  // six songs with the hard level counted.
  engine->Scenes().LoadScene("Empty");
  EXPECT_EQ(ChallengeManager::Instance(), seen);
  EXPECT_EQ(seen->SongDataList().size(), 6u) << "loaded once";
  engine::GameObject::DestroyImmediate(seen->gameObject());
  EXPECT_EQ(ChallengeManager::Existing(), nullptr);
}

}  // namespace
}  // namespace tempodash::test
