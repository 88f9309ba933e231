/*
 * Keeps the often-read player values in static members and copies each change to PlayerPrefs in
 * the same call. InitData comes first: it either seeds a new record through the setters or fills
 * the members from the store, and until then they hold zeros and empty texts. Values without a
 * member, such as car flags, prompt flags and dates, go to the store on each call, under keys that
 * may join a fixed text and an id. The song lookups and date gates near the end combine this
 * record with DataManager's song list and the game clock.
 */
#include "data/PlayerLocalData.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/DisplayOptions.h"
#include "core/GameConfig.h"
#include "core/NumberParse.h"
#include "data/DataManager.h"
#include "data/SongData.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/util/Log.h"

namespace tempodash {

using engine::PlayerPrefs;

namespace {
// The two overloads differ in where the id goes: Key("PlayerCarUnlock", 7) gives
// "PlayerCarUnlock7", while Key(12, "UnlockSong") gives "12UnlockSong". Both shapes are part of
// the stored format, so changing one would leave existing values unreachable.
std::string Key(const char* prefix, int id) { return prefix + std::to_string(id); }
std::string Key(int id, const char* suffix) { return std::to_string(id) + suffix; }

// Reverses the comma join of SetPlayerFinishSong, keeping order and duplicates. The empty text
// returns early because the loop would otherwise see it as one empty piece.
std::vector<int> ParseIdList(const std::string& text) {
  std::vector<int> ids;
  if (text.empty()) return ids;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    // The last piece has no comma after it, so it takes the rest of the text. For "4,9" the first
    // pass cuts one character at 0, giving "4", and the second starts at 2 and takes "9".
    std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    try {
      ids.push_back(NumberParse::ParseInt(piece));
    } catch (const std::exception&) {
      // A piece that is not a number cannot name a level; skip it rather than lose the rest.
      engine::Log::Warning("player record: ignoring \"" + piece + "\" in PlayerFinishSong");
    }
    if (comma == std::string::npos) break;
    // After a trailing comma start equals the text's length, which substr still accepts, so the
    // next pass gets an empty piece and ends the loop instead of throwing outside the try.
    start = comma + 1;
  }
  return ids;
}
}  // namespace

// Set by InitData when the store is not persistent, and cleared by the first
// TakeRecordNotKeptNotice.
bool PlayerLocalData::recordNotKept = false;

// Reading and clearing happen in one step, so a second screen that asks gets false until InitData
// runs again.
bool PlayerLocalData::TakeRecordNotKeptNotice() { return std::exchange(recordNotKept, false); }

// Lets InitData run again in one process without values left over from the previous record. The
// first-launch branch depends on it, since it never sets the battle counts, the finished songs or
// the paint list.
void PlayerLocalData::ResetMirrors() {
  playerStar = playerFinishBoxCount = coin = power = vibration = battleGameNum = battleGameNumWin = 0;
  bgmVolume = soundsVolume = sensitivity = 0.0f;
  isFirstPlay = false;
  playerFinishSong.clear();
  paintList.clear();
}

void PlayerLocalData::InitData() {
  ResetMirrors();
  recordNotKept = !PlayerPrefs::Store().persistent();
  DisplayOptions::ApplyTextScale();
  // Any stored value other than 1 counts as a first launch.
  if (PlayerPrefs::GetInt("firstEnterGame") != 1) {
    PlayerPrefs::SetInt("firstEnterGame", 1);
    // The starting car needs both flags, because owning and selecting are stored under separate
    // keys.
    SetThemeUnlock(GameConfig::deThemeID, 1);
    SetSelectTheme(GameConfig::deThemeID, 1);
    SetPower(GameConfig::dePower);
    SetCoin(GameConfig::defaultCoin);
    SetSensitivity(GameConfig::deSensitivity);
    SetVibration(GameConfig::deVibration);
    SetPlayerStar(0);
    SetBgmVolume(GameConfig::deBgmVolume);
    SetSoundsVolume(GameConfig::deSoundsVolume);
    SetIsFirstPlay(true);
    SetPlayerFinishBoxCount(0);
    // The setters above have already filled the members, so nothing has to be read back. Members
    // without a starting value here keep what ResetMirrors gave them.
    return;
  }
  coin = PlayerPrefs::GetInt("PlayerCoin", 0);
  power = PlayerPrefs::GetInt("PlayerPower", 0);
  playerStar = PlayerPrefs::GetInt("PlayerStar", 0);
  vibration = PlayerPrefs::GetInt("PlayerVibration", 0);
  sensitivity = PlayerPrefs::GetFloat("PlayerSensitivity", 0.0f);
  bgmVolume = PlayerPrefs::GetFloat("PlayerBgmVolume", 0.0f);
  soundsVolume = PlayerPrefs::GetFloat("PlayerSoundsVolume", 0.0f);
  isFirstPlay = PlayerPrefs::GetInt("PlayerIsFirstPlay", 0) != 0;
  battleGameNumWin = PlayerPrefs::GetInt("BattleGameNumWin", 0);
  battleGameNum = PlayerPrefs::GetInt("BattleGameNum", 0);
  paintList = PlayerPrefs::GetString("PaintList", "");
  // Unlike its neighbours this goes through the setter, so the count is also written back, and a
  // missing key becomes a stored 0.
  SetPlayerFinishBoxCount(PlayerPrefs::GetInt("PlayerFinishBoxCount", 0));
  playerFinishSong = ParseIdList(PlayerPrefs::GetString("PlayerFinishSong", ""));
}

void PlayerLocalData::SetPlayerStar(int value) {
  playerStar = value;
  PlayerPrefs::SetInt("PlayerStar", value);
}

// Joins the ids without a trailing comma: {3, 8, 12} becomes "3,8,12". An empty list becomes the
// empty text, which ParseIdList turns back into an empty list.
void PlayerLocalData::SetPlayerFinishSong(std::vector<int> value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(value[i]);
  }
  // The move has to follow the loop, which still reads value.
  playerFinishSong = std::move(value);
  PlayerPrefs::SetString("PlayerFinishSong", text);
}

void PlayerLocalData::SetPlayerFinishBoxCount(int value) {
  playerFinishBoxCount = value;
  PlayerPrefs::SetInt("PlayerFinishBoxCount", value);
}

void PlayerLocalData::SetCoin(int value) {
  // The clamped member, not the argument, is what gets stored, so both copies agree: SetCoin(-5)
  // leaves 0 in each.
  coin = std::max(value, 0);
  PlayerPrefs::SetInt("PlayerCoin", coin);
}

void PlayerLocalData::SetPower(int value) {
  power = value;
  PlayerPrefs::SetInt("PlayerPower", value);
}

void PlayerLocalData::SetBgmVolume(float value) {
  bgmVolume = value;
  PlayerPrefs::SetFloat("PlayerBgmVolume", value);
}

void PlayerLocalData::SetSoundsVolume(float value) {
  soundsVolume = value;
  PlayerPrefs::SetFloat("PlayerSoundsVolume", value);
}

void PlayerLocalData::SetVibration(int value) {
  vibration = value;
  PlayerPrefs::SetInt("PlayerVibration", value);
}

void PlayerLocalData::SetSensitivity(float value) {
  sensitivity = value;
  PlayerPrefs::SetFloat("PlayerSensitivity", value);
}

void PlayerLocalData::SetIsFirstPlay(bool value) {
  isFirstPlay = value;
  PlayerPrefs::SetInt("PlayerIsFirstPlay", value ? 1 : 0);
}

void PlayerLocalData::SetBattleGameNum(int value) {
  battleGameNum = value;
  PlayerPrefs::SetInt("BattleGameNum", value);
}

void PlayerLocalData::SetBattleGameNumWin(int value) {
  battleGameNumWin = value;
  PlayerPrefs::SetInt("BattleGameNumWin", value);
}

void PlayerLocalData::SetPaintList(std::string value) {
  paintList = std::move(value);
  // Stores from the member because value has just been moved from.
  PlayerPrefs::SetString("PaintList", paintList);
}

// The flag that UnlockSong writes is not consulted here, so the answer is the same before and
// after unlocking.
bool PlayerLocalData::IsSongUnlock(const SongData&) { return true; }
void PlayerLocalData::UnlockSong(const SongData& sd) { UnlockSong(sd.LevelID()); }
void PlayerLocalData::UnlockSong(int levelID) { PlayerPrefs::SetInt(Key(levelID, "UnlockSong"), 1); }

void PlayerLocalData::SetThemeUnlock(int id, int unlock) { PlayerPrefs::SetInt(Key("PlayerCarUnlock", id), unlock); }
// The two fixed ids are tested before the store, so after SetThemeUnlock(7, 0) the stored value is
// 0 and the answer is still true.
bool PlayerLocalData::GetThemeUnlock(int id) {
  return id == 1 || id == 7 || PlayerPrefs::GetInt(Key("PlayerCarUnlock", id)) != 0;
}
// Touches this id's flag alone. Several cars can be selected at once, and a caller that wants a
// single selection has to clear the previous id itself.
void PlayerLocalData::SetSelectTheme(int id, int select) { PlayerPrefs::SetInt(Key("PlayerSelectCar", id), select); }
bool PlayerLocalData::GetSelectTheme(int id) { return PlayerPrefs::GetInt(Key("PlayerSelectCar", id)) != 0; }

// A read that can also write: with nothing selected it repairs the stored flags before answering,
// so callers can rely on at least one id in the result.
std::vector<int> PlayerLocalData::GetSelectThemes() {
  std::vector<int> ids;
  for (int id = 1; id <= GameConfig::maxTheme; ++id)
    if (GetSelectTheme(id)) ids.push_back(id);
  if (ids.empty()) {
    SetThemeUnlock(GameConfig::deThemeID, 1);
    SetSelectTheme(GameConfig::deThemeID, 1);
    ids.push_back(GameConfig::deThemeID);
  }
  return ids;
}

void PlayerLocalData::SetThemeVideoTimes(int id, int num) { PlayerPrefs::SetInt(Key("SetCarVideoTimes", id), num); }
int PlayerLocalData::GetThemeVideoTimes(int id) { return PlayerPrefs::GetInt(Key("SetCarVideoTimes", id)); }
void PlayerLocalData::SetThemeStarVideo(int themeID, int num) {
  PlayerPrefs::SetInt(Key("PlayerThemeStarVideo", themeID), num);
}
int PlayerLocalData::GetThemeStarVideo(int themeID) {
  return PlayerPrefs::GetInt(Key("PlayerThemeStarVideo", themeID));
}

// Returns the entry at idx itself and stores its unlock flag, whereas GetNextPlaySongData steps
// one entry forward and stores nothing.
std::shared_ptr<SongData> PlayerLocalData::GetNextPlaySongDataMain(int idx) {
  const auto& list = DataManager::Instance()->GetAllSongList("normal");
  if (list.empty()) return nullptr;
  if (idx < 0 || static_cast<size_t>(idx) >= list.size()) idx = 0;
  const auto& song = list[static_cast<size_t>(idx)];
  UnlockSong(*song);
  return song;
}

std::shared_ptr<SongData> PlayerLocalData::GetNextPlaySongData(int idx) {
  const auto& list = DataManager::Instance()->GetAllSongList("normal");
  if (list.empty()) return nullptr;
  // Widened before adding, because idx + 1 would overflow at the largest int. With 10 songs, 3
  // gives entry 4, and -5 gives -4, which is raised to entry 0.
  int64_t next = static_cast<int64_t>(idx) + 1;
  if (next < 0) next = 0;
  // The list does not wrap round: with 10 songs, idx 9 gives 10, which is past the end, so entry 9
  // comes back again.
  if (static_cast<size_t>(next) >= list.size()) return list.back();
  return list[static_cast<size_t>(next)];
}

int PlayerLocalData::GetPlayingSongIdx() { return PlayerPrefs::GetInt("PlaySongIdx"); }
void PlayerLocalData::SetPlayingSongIdx(int idx) { PlayerPrefs::SetInt("PlaySongIdx", idx); }
int PlayerLocalData::GetNewSongNum() { return PlayerPrefs::GetInt("NewSongNum"); }
void PlayerLocalData::SetNewSongNum(int num) { PlayerPrefs::SetInt("NewSongNum", num); }
bool PlayerLocalData::IsAcceptProctol() { return PlayerPrefs::GetInt("IsAcceptProctol") != 0; }
void PlayerLocalData::SetAcceptProctol(int num) { PlayerPrefs::SetInt("IsAcceptProctol", num); }
bool PlayerLocalData::IsRate() { return PlayerPrefs::GetInt("IsRate") != 0; }
void PlayerLocalData::SetRate(int num) { PlayerPrefs::SetInt("IsRate", num); }

// The gate is 172800 seconds and the comparison is strict, so a prompt shown exactly 48 hours ago
// still blocks. A record with no stored time passes the time test, leaving IsRate to decide.
bool PlayerLocalData::CanShowRate() {
  DateTime shown = DateTime::ParseRecordText(PlayerPrefs::GetString("ShowRateTime", kDefaultDate));
  constexpr int64_t kGateSeconds = 48 * 3600;
  return DateTime::Now().TotalSeconds() - shown.TotalSeconds() > kGateSeconds && !IsRate();
}

void PlayerLocalData::SetShowRateTime(const DateTime& time) {
  PlayerPrefs::SetString("ShowRateTime", time.ToRecordText());
}

// Compares calendar days, not elapsed hours: something collected at 23:59 is available again one
// minute later.
bool PlayerLocalData::CanShowDaily() {
  DateTime last = DateTime::ParseRecordText(PlayerPrefs::GetString("DailyTime", kDefaultDate));
  DateTime now = DateTime::Now();
  // The year has to be tested first because day numbers restart. From 31 December to 1 January the
  // day number drops, and the comparison below alone would answer false.
  if (now.year > last.year) return true;
  return now.DayOfYear() > last.DayOfYear();
}

void PlayerLocalData::SetDailyTime(const DateTime& time) { PlayerPrefs::SetString("DailyTime", time.ToRecordText()); }

int PlayerLocalData::GetSaveVersion() { return PlayerPrefs::GetInt("SaveVersion"); }
void PlayerLocalData::SetSaveVersion(int num) { PlayerPrefs::SetInt("SaveVersion", num); }
// The default of 1 makes a record without this key answer true until a 0 is stored.
bool PlayerLocalData::ShowShopRed() { return PlayerPrefs::GetInt("ShowShopRed", 1) != 0; }
void PlayerLocalData::SetShowShopRed(int value) { PlayerPrefs::SetInt("ShowShopRed", value); }

}  // namespace tempodash
