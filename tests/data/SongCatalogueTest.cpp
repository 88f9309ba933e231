/*
 * Checks how song records become `SongData` and how `DataManager` gathers them into lists, taken
 * from a stored file or from the built-in list. A test puts its list in place first and only then
 * asks for `DataManager::Instance()`, since the catalogue is loaded with the instance and then
 * stays. `Relaunch()` stands for the next start of the game: the catalogue is read anew while the
 * values in `PlayerPrefs` carry over. Scores, stars and favourites are therefore checked on both
 * sides of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/PlayerLocalData.h"
#include "data/SongData.h"
#include "tests/data/CatalogueFixture.h"

namespace tempodash::test {
namespace {

// Keeps the order of the list, so comparing the result with a vector checks the order as well as
// the contents.
std::vector<int> LevelIds(const DataManager::SongList& list) {
  std::vector<int> ids;
  for (auto& s : list) ids.push_back(s->LevelID());
  return ids;
}

TEST_F(CatalogueTest, RecordValuesAreReadByPositionAndConverted) {
  // One record and the values expected from it. The song id is the level id without its thousands:
  // 3012 gives 12, 2005 and 1005 both give 5, and 7 stays 7.
  struct Case {
    Json record;
    int songId;
    std::string unlockType;
    int unlockNum;
    float speed;
    std::vector<std::string> tags;
    bool hot, fresh;
  };
  Json asObject = Json::object();
  Json byPosition = SongRecord(3012, "Obj", "normal", "coin", "250", "1", "0", "0.75", "a;b");
  // The 17 names, one per cell, run backwards through the alphabet. An object that sorted its keys
  // would hand out the cells in reverse, so this case also fails if the written order is lost.
  const char* names[] = {"z", "y", "x", "w", "v", "u", "t", "s", "r", "q", "p", "o", "n", "m", "l", "k", "j"};
  for (size_t i = 0; i < byPosition.size(); ++i) asObject[names[i]] = byPosition[i];  // names are never read
  Json numbers = SongRecord(1001, "Num");
  // These two cells hold JSON numbers instead of text, and must be read just the same.
  numbers[0] = 1001;
  numbers[10] = 98.5;
  // Unlock type "video" comes out as "star" and its 300 as 0, while "coin" keeps its number. Empty
  // cells fall back to 0, speed 1.0 and false, but an empty tag cell gives one empty tag and not
  // an empty list.
  const Case cases[] = {
      {SongRecord(2005, "A"), 5, "star", 0, 1.0f, {"normal"}, false, false},
      {SongRecord(1005, "B", "normal", "video", "300"), 5, "star", 0, 1.0f, {"normal"}, false, false},
      {SongRecord(7, "C", "normal", "coin", "120", "1", "1", "1.25", "easy;fast"),
       7,
       "coin",
       120,
       1.25f,
       {"easy", "fast"},
       true,
       true},
      {SongRecord(8, "D", "normal", "star", "", "0", "", "", ""), 8, "star", 0, 1.0f, {""}, false, false},
      {asObject, 12, "coin", 250, 0.75f, {"a", "b"}, true, false},
      {numbers, 1, "star", 0, 1.0f, {"normal"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.dump());
    SongData song(c.record);
    EXPECT_EQ(song.SongID(), c.songId);
    EXPECT_EQ(song.UnlockType(), c.unlockType);
    EXPECT_EQ(song.UnlockNum(), c.unlockNum);
    EXPECT_FLOAT_EQ(song.Speed(), c.speed);
    EXPECT_EQ(song.DifficultyType(), c.tags);
    EXPECT_EQ(song.IsHotSong(), c.hot);
    EXPECT_EQ(song.IsNewSong(), c.fresh);
  }
  SongData numeric(numbers);
  EXPECT_EQ(numeric.LevelID(), 1001);
  EXPECT_FLOAT_EQ(numeric.SongBPM(), 98.5f);
  EXPECT_EQ(numeric.EndTime(), 40000);
  EXPECT_FLOAT_EQ(SongData().Speed(), 1.0f);

  // Three records that must throw when read: one without its 17th and last cell, one whose id does
  // not start with a digit, and one with a boolean in a cell.
  Json shortRecord = SongRecord(1, "Short");
  shortRecord.erase(16);
  Json badId = SongRecord(1, "BadId");
  badId[0] = "x12";
  Json boolCell = SongRecord(1, "Bool");
  boolCell[7] = true;
  for (const Json& bad : {shortRecord, badId, boolCell}) EXPECT_ANY_THROW(SongData{bad}) << bad.dump();
}

TEST_F(CatalogueTest, StoredListWinsOverTheBuiltInOne) {
  SetBuiltInSongList(Json::array({SongRecord(1001, "BuiltIn")}).dump());
  WriteStoredSongList(Json::array({SongRecord(1002, "Stored1"), SongRecord(1003, "Stored2")}).dump());
  // The two lists are not merged: 1001 from the built-in list does not appear.
  EXPECT_EQ(LevelIds(DataManager::Instance()->SongDataList()), (std::vector<int>{1002, 1003}));
}

TEST_F(CatalogueTest, DamagedStoredListIsDeletedAndTheBuiltInListUsed) {
  SetBuiltInSongList(Json::array({SongRecord(1001, "BuiltIn")}).dump());
  // Written directly and not through `WriteStoredSongList`, so the file exists but cannot be
  // decoded as a song list.
  engine::FileUtil::WriteAtomic(GameConfig::songlistPatch(), "not an envelope");
  LogCapture log;
  EXPECT_EQ(LevelIds(DataManager::Instance()->SongDataList()), (std::vector<int>{1001}));
  EXPECT_FALSE(engine::FileUtil::Exists(GameConfig::songlistPatch()));
}

TEST_F(CatalogueTest, DamagedStoredListThatCannotBeDeletedStillFallsBackOnce) {
  // A non-empty folder where the stored list belongs: it does not decrypt and
  // cannot be removed, like a damaged copy in a folder that turned read-only.
  SetBuiltInSongList(Json::array({SongRecord(1001, "BuiltIn")}).dump());
  std::filesystem::create_directories(GameConfig::songlistPatch() + "/stuck");
  LogCapture log;
  // Getting a result at all matters here: a fallback that tried the stored copy again for as long
  // as it exists would never come back.
  EXPECT_EQ(LevelIds(DataManager::Instance()->SongDataList()), (std::vector<int>{1001}));
}

TEST_F(CatalogueTest, BadRecordEndsTheReadingAndRetriesOnlyWhenNothingWasRead) {
  SetBuiltInSongList(Json::array({SongRecord(1001, "BuiltIn")}).dump());
  Json bad = SongRecord(1003, "Bad");
  bad[0] = "not a number";
  // The bad record comes second, so 1002 is kept and 1004 behind it is never reached. One song was
  // read, so the built-in list is not used, yet the stored file is still deleted.
  WriteStoredSongList(Json::array({SongRecord(1002, "Good"), bad, SongRecord(1004, "After")}).dump());
  EXPECT_EQ(LevelIds(DataManager::Instance()->SongDataList()), (std::vector<int>{1002}));
  EXPECT_FALSE(engine::FileUtil::Exists(GameConfig::songlistPatch()));

  Relaunch();
  // Now the bad record comes first and nothing has been read when it fails, so the reading starts
  // over with the built-in list and gives 1001.
  WriteStoredSongList(Json::array({bad, SongRecord(1004, "After")}).dump());
  EXPECT_EQ(LevelIds(DataManager::Instance()->SongDataList()), (std::vector<int>{1001}));
}

TEST_F(CatalogueTest, DamagedBuiltInListLeavesTheCatalogueEmpty) {
  // No stored list exists either, so there is nothing left to fall back to. The two lookups for
  // the next song must then return null and not index into an empty list.
  engine::Resources::AddMemory(GameConfig::songlistLocalPatch, "garbage");
  EXPECT_TRUE(DataManager::Instance()->SongDataList().empty());
  EXPECT_EQ(PlayerLocalData::GetNextPlaySongDataMain(0), nullptr);
  EXPECT_EQ(PlayerLocalData::GetNextPlaySongData(0), nullptr);
}

TEST_F(CatalogueTest, ListsFilterInFileOrderAndStayFixed) {
  // The last two arguments mark a song as hot and as new. Level 2001 is the only hard one, and
  // shares song id 1 with 1001.
  SetBuiltInSongList(
      Json::array({SongRecord(1001, "A", "normal", "star", "", "1"), SongRecord(2001, "A", "hard", "star", "", "", "1"),
                   SongRecord(1002, "B", "normal", "star", "", "", "1"),
                   SongRecord(1003, "C", "normal", "star", "", "1", "1")})
          .dump());
  DataManager* dm = DataManager::Instance();
  const auto& normal = dm->GetAllSongList("normal");
  EXPECT_EQ(LevelIds(normal), (std::vector<int>{1001, 1002, 1003}));
  // `listIndex` is the place in this filtered list: 1002 gets 1, although it is third in the file.
  for (size_t i = 0; i < normal.size(); ++i) EXPECT_EQ(normal[i]->listIndex, static_cast<int>(i));
  // The first difficulty asked for decides the list. A later call with "hard" returns the same
  // object, still holding the normal levels.
  EXPECT_EQ(&dm->GetAllSongList("hard"), &normal) << "the first list stays until the app ends";
  EXPECT_EQ(LevelIds(dm->GetAllSongList("hard")), (std::vector<int>{1001, 1002, 1003}));
  EXPECT_EQ(LevelIds(dm->GetHotSongList()), (std::vector<int>{1001, 1003}));
  // The hot and new lists are not filtered by difficulty, which is why the hard level 2001 is in
  // this one.
  EXPECT_EQ(LevelIds(dm->GetNewSongList()), (std::vector<int>{2001, 1002, 1003}));
  EXPECT_EQ(LevelIds(dm->GetLevelListBySongID(1)), (std::vector<int>{1001, 2001}));
  // Asking twice for the same song id must return the same list object, not a fresh copy.
  EXPECT_EQ(&dm->GetLevelListBySongID(1), &dm->GetLevelListBySongID(1));
  EXPECT_TRUE(dm->GetLevelListBySongID(99).empty());
  EXPECT_EQ(dm->GetLevelDataByLevelID(2001)->SongName(), "A");
  EXPECT_EQ(dm->GetLevelDataByLevelID(4242), nullptr);
  // Level 2001 is missing because this list is drawn from the normal list built above.
  EXPECT_EQ(LevelIds(dm->GetAllUnlockSongList()), (std::vector<int>{1001, 1002, 1003}));
}

// The order of calls matters: until `GetAllSongList` has run, the unlock list has nothing to draw
// from and comes back empty, even with an unlocked song in the catalogue.
TEST_F(CatalogueTest, UnlockListIsEmptyBeforeTheNormalListIsBuilt) {
  SetBuiltInSongList(Json::array({SongRecord(1001, "A")}).dump());
  EXPECT_TRUE(DataManager::Instance()->GetAllUnlockSongList().empty());
}

TEST_F(CatalogueTest, FavouritesStayOrderedBySongIdAndFollowTheEventBus) {
  Json list = Json::array();
  for (int id : {1001, 1003, 1005, 1007, 1009}) {
    std::string name = "S";
    name += std::to_string(id);
    list.push_back(SongRecord(id, name));
  }
  SetBuiltInSongList(list.dump());
  DataManager* dm = DataManager::Instance();

  std::vector<std::pair<int, bool>> heard;
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<engine::Component>();
  FavoriteEvent::AddListener(DataEvent::Favorite, listener, [&](engine::Component* sender, const FavoritePayload& p) {
    EXPECT_EQ(sender, dm);
    heard.emplace_back(std::get<0>(p)->LevelID(), std::get<1>(p));
  });

  // Marked out of order on purpose, so the sorted result cannot come from the order of the calls.
  for (int id : {1007, 1003, 1005}) dm->GetLevelDataByLevelID(id)->SetFavorite(true);
  EXPECT_EQ(LevelIds(dm->GetFavoriteSongList()), (std::vector<int>{1003, 1005, 1007}));
  dm->GetLevelDataByLevelID(1005)->SetFavorite(true);  // again: still one entry
  dm->GetLevelDataByLevelID(1003)->SetFavorite(false);
  EXPECT_EQ(LevelIds(dm->GetFavoriteSongList()), (std::vector<int>{1005, 1007}));
  // Three marks, one repeated mark and one removal make five events: the event is sent even when
  // the mark does not change.
  EXPECT_EQ(heard.size(), 5u);
  EXPECT_EQ(heard.back(), std::make_pair(1003, false));
  // Removing a mark stores 0 and does not delete the key; a missing key would give the default of
  // -1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("1003IsFavorite", -1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("1007IsFavorite"), 1);

  // Next launch: marks come back from the record, and a first change keeps them.
  Relaunch();
  // The pointer is fetched again because the relaunch replaced the catalogue.
  dm = DataManager::Instance();
  // This change comes before the favourites are first asked for, so the list must hold 1005 and
  // 1007 from the record as well as the new 1001.
  dm->GetLevelDataByLevelID(1001)->SetFavorite(true);
  EXPECT_EQ(LevelIds(dm->GetFavoriteSongList()), (std::vector<int>{1001, 1005, 1007}));
}

TEST_F(CatalogueTest, BestScoreAndStarsAreKeptUnderTheLevelId) {
  // Both levels belong to song id 5. Only 2005 gets a score, so a value kept under the song id
  // would show up in 1005 at the end.
  SetBuiltInSongList(Json::array({SongRecord(2005, "A"), SongRecord(1005, "A")}).dump());
  DataManager::Instance()->GetLevelDataByLevelID(2005)->SetLevelScore(15300);
  DataManager::Instance()->GetLevelDataByLevelID(2005)->SetLevelStar(3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("2005LevelScore"), 15300);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("2005LevelStar"), 3);
  Relaunch();
  auto song = DataManager::Instance()->GetLevelDataByLevelID(2005);
  EXPECT_EQ(song->LevelScore(), 15300);
  EXPECT_EQ(song->LevelStar(), 3);
  EXPECT_EQ(DataManager::Instance()->GetLevelDataByLevelID(1005)->LevelScore(), 0);
}

// No list is set here, so this reads the one that comes with the game. The level resources are
// found by song name, so renaming a song without its "-hard" and "-terrain" resources fails here.
TEST_F(CatalogueTest, BuiltInSongListHoldsTheBuiltInSongs) {
  const auto& normal = DataManager::Instance()->GetAllSongList("normal");
  ASSERT_FALSE(normal.empty());
  for (const auto& song : normal) {
    SCOPED_TRACE(song->SongName());
    EXPECT_TRUE(engine::Resources::Exists("Level/" + song->SongName() + "-hard"));
    EXPECT_TRUE(engine::Resources::Exists("Level/" + song->SongName() + "-terrain"));
    EXPECT_GT(song->EndTime(), song->StartTime());
    EXPECT_GT(song->SongBPM(), 0.0f);
  }
  EXPECT_NE(DataManager::Instance()->GetLevelDataByLevelID(1001), nullptr);
}

TEST_F(CatalogueTest, InstanceSurvivesSceneLoadsAndResetsWhenDestroyed) {
  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  DataManager* dm = DataManager::Instance();
  EXPECT_EQ(dm->gameObject()->name(), "DataManager");
  engine->Scenes().LoadScene("Empty");
  EXPECT_EQ(DataManager::Instance(), dm);
  engine::GameObject::DestroyImmediate(dm->gameObject());
  // `Existing()` only looks, whereas `Instance()` creates the object when there is none and could
  // not show that it is gone.
  EXPECT_EQ(DataManager::Existing(), nullptr);
}

TEST_F(CatalogueTest, InstanceAskedForWhileASceneIsBuiltIsReadyAtOnceAndLoadsOnce) {
  // The engine wakes a scene's behaviours when the build ends; a builder that
  // asks for the catalogue must still get it, loaded.
  SetBuiltInSongList(Json::array({SongRecord(1001, "A"), SongRecord(1002, "B")}).dump());
  size_t songsSeen = 0;
  DataManager* seen = nullptr;
  engine::SceneManager::Register("CatalogueScene", [&](engine::Scene&) {
    // The count is taken inside the builder, before the engine wakes the scene's behaviours. Read
    // after the load, it could not tell whether the list was ready in time.
    seen = DataManager::Instance();
    songsSeen = seen ? seen->SongDataList().size() : 0;
  });
  engine->Scenes().LoadScene("CatalogueScene");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(songsSeen, 2u);
  EXPECT_EQ(DataManager::Instance(), seen);
  EXPECT_EQ(seen->SongDataList().size(), 2u) << "the engine's own wake-up does not load the list again";
  seen->GetLevelDataByLevelID(1002)->SetFavorite(true);
  EXPECT_EQ(seen->GetFavoriteSongList().size(), 1u) << "one favourite listener, not two";
}

}  // namespace
}  // namespace tempodash::test
