#include "data/ChallengeManager.h"

#include <stdexcept>

#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/io/FileUtil.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"

namespace tempodash {

using engine::PlayerPrefs;

namespace {
constexpr const char* kIndexKey = "DailySongIndex";
constexpr const char* kTimeKey = "DailySongTime";
constexpr const char* kAchievementKey = "DailySongAcieveMent";

// Hands the records of a decrypted list to `action` one by one; throws when
// the text is not a JSON array or when `action` throws on a record.
void ForEachRecord(const std::string& text, const ChallengeManager::RecordCallback& action) {
  Json document = JsonText::Parse(text);
  if (!document.is_array()) throw std::invalid_argument("the daily song list must be an array of records");
  for (const Json& record : document) action(record);
}
}  // namespace

ChallengeManager::ChallengeManager() {
  songDataList_.reserve(32);
  allSongList_.reserve(32);
}

void ChallengeManager::OnInit() { LoadDailySongList(); }

// Loading

void ChallengeManager::AppendSong(const Json& record) {
  auto song = std::make_shared<SongData>(record);  // throws on a malformed record: the reading ends there
  song->isDailySong = true;
  songDataList_.push_back(std::move(song));
}

void ChallengeManager::LoadDailySongList() {
  auto append = [this](const Json& record) { AppendSong(record); };
  const std::string stored = GameConfig::dailySongPatch();
  if (engine::FileUtil::Exists(stored)) {
    if (LoadDecryptDataFromPath(stored, append) || !songDataList_.empty()) return;
    // The damaged copy is gone (or could not be removed and stays unread);
    // rather than a launch without a daily song, use the built-in list now.
    engine::Log::Warning("stored daily song list unusable; using the built-in one");
  }
  LoadResourDataDecrypt(GameConfig::dailySongLocalPatch, append);
}

bool ChallengeManager::LoadDecryptDataFromPath(const std::string& filePatch, const RecordCallback& action) {
  bool complete = false;
  // The data loader deletes a file that fails to decrypt, or whose reading
  // throws here, and reports the failure with (empty, false).
  DataManager::LoadConfigTextFromPath(filePatch, [&](const std::string& text, bool success) {
    if (!success) return;
    ForEachRecord(text, action);
    complete = true;
  });
  return complete;
}

bool ChallengeManager::LoadResourDataDecrypt(const std::string& fileName, const RecordCallback& action) {
  bool complete = false;
  // Guarded as well: a broken built-in list must cost the daily challenge, not the game.
  DataManager::LoadConfigTextFromLocal(fileName, [&](const std::string& text, bool success) {
    if (!success) return;
    ForEachRecord(text, action);
    complete = true;
  });
  return complete;
}

// Lists

void ChallengeManager::SetAllSongList(SongList list) {
  allSongList_ = std::move(list);
  allSongListBuilt_ = true;
}

const ChallengeManager::SongList& ChallengeManager::GetAllSongList() {
  if (allSongListBuilt_) return allSongList_;
  allSongListBuilt_ = true;
  for (const auto& song : songDataList_) {
    if (song->Difficulty() != SongDifficulty::Normal) continue;
    song->listIndex = static_cast<int>(allSongList_.size());
    allSongList_.push_back(song);
  }
  return allSongList_;
}

const ChallengeManager::SongList& ChallengeManager::GetLevelListBySongID(int songID) {
  auto it = levelDic_.find(songID);
  if (it != levelDic_.end()) return it->second;
  SongList levels;
  for (const auto& song : songDataList_)
    if (song->SongID() == songID) levels.push_back(song);
  return levelDic_.emplace(songID, std::move(levels)).first->second;
}

std::shared_ptr<SongData> ChallengeManager::GetLevelDataByLevelID(int levelID) const {
  for (const auto& song : songDataList_)
    if (song->LevelID() == levelID) return song;
  return nullptr;
}

// Today's song

void ChallengeManager::ResetProgress(SongData& song) {
  for (LevelDifficulty d : LevelRecordKey::kAll) {
    song.SetLevelScore(0, d);
    song.SetLevelStar(0, d);
  }
  SaveAcieveHaveGet(kThreeStars, 0);
  SaveAcieveHaveGet(kThreeCrowns, 0);
}

std::shared_ptr<SongData> ChallengeManager::GetTodaySong() {
  const SongList& list = GetAllSongList();
  // No song to move to: keep the record as it is, so that the day's change
  // happens once a list is there.
  if (list.empty()) return nullptr;

  // Wide enough that neither a stored maximum nor a damaged negative index
  // can overflow or index outside the list.
  int64_t idx = GetTodaySongIdx();
  bool changed = false;
  if (CanUpdateDailySong()) {
    SetDailySongTime(DateTime::Now());
    ++idx;
    changed = true;
  }
  if (idx >= 0 && idx < static_cast<int64_t>(list.size())) {
    if (changed) SetTodaySongIdx(static_cast<int>(idx));
    const auto& song = list[static_cast<size_t>(idx)];
    if (changed) ResetProgress(*song);
    return song;
  }
  // Past the end of the list (or an index that cannot name a song): start over.
  SetDailySongTime(DateTime::Now());
  SetTodaySongIdx(0);
  const auto& first = list.front();
  ResetProgress(*first);
  return first;
}

// Achievements

bool ChallengeManager::AcieveHaveGet(int ahieveID) {
  return PlayerPrefs::GetInt(kAchievementKey + std::to_string(ahieveID), 0) != 0;
}

void ChallengeManager::SaveAcieveHaveGet(int ahieveID, int vaule) {
  PlayerPrefs::SetInt(kAchievementKey + std::to_string(ahieveID), vaule);
}

bool ChallengeManager::HaveGetReward() {
  std::shared_ptr<SongData> today = GetTodaySong();
  if (!today) return false;
  for (const auto& level : GetLevelListBySongID(today->SongID())) {
    if (level->Difficulty() != SongDifficulty::Normal || level->LevelStar(LevelDifficulty::Normal) < 3) continue;
    if (!AcieveHaveGet(kThreeStars)) return true;
    if (level->LevelStar(LevelDifficulty::Normal) >= 6 && !AcieveHaveGet(kThreeCrowns)) return true;
  }
  return false;
}

// Record

bool ChallengeManager::CanUpdateDailySong() {
  DateTime last = GetDailySongTime();
  DateTime now = DateTime::Now();
  if (now.year > last.year) return true;
  return now.DayOfYear() > last.DayOfYear();
}

DateTime ChallengeManager::GetDailySongTime() {
  return DateTime::ParseRecordText(PlayerPrefs::GetString(kTimeKey, PlayerLocalData::kDefaultDate));
}

void ChallengeManager::SetDailySongTime(const DateTime& time) { PlayerPrefs::SetString(kTimeKey, time.ToRecordText()); }

int ChallengeManager::GetTodaySongIdx() { return PlayerPrefs::GetInt(kIndexKey, -1); }

void ChallengeManager::SetTodaySongIdx(int idx) { PlayerPrefs::SetInt(kIndexKey, idx); }

}  // namespace tempodash
