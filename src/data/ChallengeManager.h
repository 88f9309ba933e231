#pragma once
// The daily song challenge: a separate list of daily songs, one of which is the
// song of the day, with two one-time achievements on it (3 stars, and 6 stars
// or "3 crowns"). The song moves on to the next one of the list the first time
// it is asked for on a new calendar day (not at midnight), wrapping to the
// first after the last, and the new song starts from nothing: its best score,
// its stars and both achievements are cleared.
//
// The list is loaded once when the object is created: the stored copy (which
// the version check refreshes) if there is one, else the built-in list. A list
// downloaded while the game runs is used at the next launch. The manager lives
// on a persistent object named "ChallengeManager", made on first use of
// Instance(); destroying that object resets it. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/JsonText.h"
#include "core/PersistentManager.h"
#include "data/SongData.h"

namespace tempodash {

class ChallengeManager : public PersistentManager<ChallengeManager> {
 public:
  static constexpr const char* kObjectName = "ChallengeManager";
  using SongList = std::vector<std::shared_ptr<SongData>>;
  // Receives one record of the list at a time, in file order.
  using RecordCallback = std::function<void(const Json& record)>;

  // Achievement ids.
  static constexpr int kThreeStars = 0;
  static constexpr int kThreeCrowns = 1;

  ChallengeManager();

  // Every record of the daily song list, in file order; callers must not change it.
  const SongList& SongDataList() const { return songDataList_; }
  // The daily normal list as last built or set (see GetAllSongList).
  const SongList& AllSongList() const { return allSongList_; }
  void SetAllSongList(SongList list);
  const std::map<int, SongList>& LevelDic() const { return levelDic_; }

  // Today's daily song; the first call of a new day moves on and clears the new
  // song's progress. Null only when the daily list is empty, and then nothing
  // in the player's record changes.
  std::shared_ptr<SongData> GetTodaySong();
  // The "normal" records in file order with listIndex set; built on the first
  // call and then returned unchanged.
  const SongList& GetAllSongList();
  const SongList& GetLevelListBySongID(int songID);
  std::shared_ptr<SongData> GetLevelDataByLevelID(int levelID) const;

  // Whether achievement `ahieveID` of today's song was claimed.
  static bool AcieveHaveGet(int ahieveID);
  static void SaveAcieveHaveGet(int ahieveID, int vaule);
  // True when today's song has an achievement waiting to be claimed.
  bool HaveGetReward();

  // A later calendar year, or a later day of the year, than the last change.
  static bool CanUpdateDailySong();
  static DateTime GetDailySongTime();
  static void SetDailySongTime(const DateTime& time);
  // -1 until the first daily song was picked.
  static int GetTodaySongIdx();
  static void SetTodaySongIdx(int idx);

  // The stored daily list at `filePatch`. On any error the file is deleted (so
  // that it is fetched again) and the records handed over before the error
  // stay with the caller. True when the whole list was read.
  static bool LoadDecryptDataFromPath(const std::string& filePatch, const RecordCallback& action);
  // The built-in daily list `fileName` (resource path without extension). An
  // error is logged and ends the reading; true when the whole list was read.
  static bool LoadResourDataDecrypt(const std::string& fileName, const RecordCallback& action);

 private:
  void OnInit() override;
  void LoadDailySongList();
  void AppendSong(const Json& record);
  static void ResetProgress(SongData& song);

  SongList songDataList_;
  SongList allSongList_;
  std::map<int, SongList> levelDic_;
  bool allSongListBuilt_ = false;
};

}  // namespace tempodash
