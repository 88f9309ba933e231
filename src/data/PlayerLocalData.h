#pragma once
// The player's record: coins, stars, energy, cars, songs, settings, battle
// counts, the paint list and the flags and dates of the prompts already shown.
// Every value lives in the persistent key-value store under a fixed key; the
// values read often are mirrored in memory. A setter writes the mirror and the
// store at once (write-through), so nothing needs saving on exit.
//
// InitData() runs once per launch before anything reads the record. Dates use
// DateTime's record text and the game clock (DateTime::Now), which tests
// replace. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace tempodash {

class SongData;

class PlayerLocalData {
 public:
  // First launch (key "firstEnterGame" not 1): writes the starting record.
  // Later launches: reads the mirrors back from the store.
  static void InitData();

  static int PlayerStar() { return playerStar; }
  static void SetPlayerStar(int value);
  static const std::vector<int>& PlayerFinishSong() { return playerFinishSong; }
  // Stores the level ids joined by ",".
  static void SetPlayerFinishSong(std::vector<int> value);
  static int PlayerFinishBoxCount() { return playerFinishBoxCount; }
  static void SetPlayerFinishBoxCount(int value);
  static int Coin() { return coin; }
  // Coins never go below 0: a negative value stores 0.
  static void SetCoin(int value);
  static int Power() { return power; }
  static void SetPower(int value);
  static float BgmVolume() { return bgmVolume; }
  static void SetBgmVolume(float value);
  static float SoundsVolume() { return soundsVolume; }
  static void SetSoundsVolume(float value);
  static int Vibration() { return vibration; }
  static void SetVibration(int value);
  static float Sensitivity() { return sensitivity; }
  static void SetSensitivity(float value);
  static bool IsFirstPlay() { return isFirstPlay; }
  static void SetIsFirstPlay(bool value);
  static int BattleGameNum() { return battleGameNum; }
  static void SetBattleGameNum(int value);
  static int BattleGameNumWin() { return battleGameNumWin; }
  static void SetBattleGameNumWin(int value);
  // The player's paint list as an encrypted envelope; empty until the first change.
  static const std::string& PaintList() { return paintList; }
  static void SetPaintList(std::string value);

  // Every song counts as unlocked.
  static bool IsSongUnlock(const SongData& sd);
  static void UnlockSong(const SongData& sd);
  static void UnlockSong(int levelID);

  static void SetThemeUnlock(int id, int unlock);
  // Cars 1 and 7 are owned whatever is stored.
  static bool GetThemeUnlock(int id);
  static void SetSelectTheme(int id, int select);
  static bool GetSelectTheme(int id);
  // Selected car ids in ascending order; when none is selected, car 1 is
  // owned and selected again and {1} comes back.
  static std::vector<int> GetSelectThemes();
  static void SetThemeVideoTimes(int id, int num);
  static int GetThemeVideoTimes(int id);
  static void SetThemeStarVideo(int themeID, int num);
  static int GetThemeStarVideo(int themeID);

  // The main view's next song: entry `idx` of the normal list (entry 0 when
  // `idx` is out of range), marked unlocked. Null only when the list is empty.
  static std::shared_ptr<SongData> GetNextPlaySongDataMain(int idx);
  // The results panel's next song: entry idx + 1, or the last one past the end.
  static std::shared_ptr<SongData> GetNextPlaySongData(int idx);
  static int GetPlayingSongIdx();
  static void SetPlayingSongIdx(int idx);
  static int GetNewSongNum();
  static void SetNewSongNum(int num);
  static bool IsAcceptProctol();
  static void SetAcceptProctol(int num);
  static bool IsRate();
  static void SetRate(int num);
  // More than 48 hours since the prompt was last dismissed, and not rated.
  static bool CanShowRate();
  static void SetShowRateTime(const DateTime& time);
  // A later calendar day (or year) than the last collection.
  static bool CanShowDaily();
  static void SetDailyTime(const DateTime& time);
  static int GetSaveVersion();

  // What the player is told when the record's file can be neither opened nor
  // made afresh, so that nothing of this launch will be kept.
  static constexpr const char* kRecordNotKeptTip = "Your progress cannot be saved on this device.";
  // True once after a launch whose record lives in memory only, for the first
  // screen to tell the player; false otherwise.
  static bool TakeRecordNotKeptNotice();
  static void SetSaveVersion(int num);
  static bool ShowShopRed();
  static void SetShowShopRed(int value);

  // What a missing date key holds; it does not match the record format, so it
  // reads as the earliest date.
  static constexpr const char* kDefaultDate = "1970-1-1 00:00:00";

 private:
  static void ResetMirrors();
  static bool recordNotKept;

  static inline int playerStar = 0;
  static inline std::vector<int> playerFinishSong;
  static inline int playerFinishBoxCount = 0;
  static inline int coin = 0;
  static inline int power = 0;
  static inline float bgmVolume = 0.0f;
  static inline float soundsVolume = 0.0f;
  static inline int vibration = 0;
  static inline float sensitivity = 0.0f;
  static inline bool isFirstPlay = false;
  static inline int battleGameNum = 0;
  static inline int battleGameNumWin = 0;
  static inline std::string paintList;
};

}  // namespace tempodash
