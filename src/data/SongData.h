#pragma once
// One level of the song catalogue: what the song list says about it (name,
// artist, audio and cover addresses, unlock, timing) and the player's best
// score, stars and favourite mark, kept in the record under the level id.
// Records are shared: the catalogue's lists all point at the same objects.
// Best score and stars are kept per difficulty (easy, normal, hard); the
// record plays and shows the difficulty it is set to, which a catalogue
// record reads from the player's last choice on the song's row.
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/JsonText.h"
#include "data/LevelRecordKey.h"

namespace tempodash {

struct SongDifficulty {
  static constexpr const char* Normal = "normal";
  static constexpr const char* Hard = "hard";
  static constexpr const char* Expert = "online";
  static constexpr const char* Endless = "endless";
  static constexpr const char* Online = "online";
};

struct SongUnlockType {
  static constexpr const char* Star = "star";
  static constexpr const char* Coin = "coin";
  static constexpr const char* Video = "video";
  static constexpr const char* ClearHard = "clearHard";
};

class SongData;
// DataEvent::Favorite carries the song and its new mark.
using FavoritePayload = std::tuple<std::shared_ptr<SongData>, bool>;
using FavoriteEvent = EventManager<DataEvent, FavoritePayload>;

class SongData : public std::enable_shared_from_this<SongData> {
 public:
  static constexpr size_t kRecordValues = 17;
  // The player's own songs ("Mine") take level ids from here to kLastMineLevelId.
  // Each is a song of its own, so its song id is its whole level id: by the
  // level id modulo 1000 it would be taken for a level of a built-in song and
  // share that song's cover, levels and leaderboard.
  static constexpr int kFirstMineLevelId = 9001;
  static constexpr int kLastMineLevelId = 9999;
  static bool IsMine(int levelId) { return levelId >= kFirstMineLevelId && levelId <= kLastMineLevelId; }

  // Speed 1, everything else zero or empty.
  SongData() = default;
  // Reads a song list record (an array, or an object in member order, of at
  // least 17 values taken by position) and the player's values for it.
  // Throws std::invalid_argument / std::runtime_error on a malformed record.
  explicit SongData(const Json& record);

  int SongID() const { return songID_; }
  bool IsMine() const { return IsMine(levelID_); }
  void SetSongID(int v) { songID_ = v; }
  int LevelID() const { return levelID_; }
  void SetLevelID(int v) { levelID_ = v; }
  const std::string& SongName() const { return songName_; }
  void SetSongName(std::string v) { songName_ = std::move(v); }
  const std::string& Artist() const { return artist_; }
  void SetArtist(std::string v) { artist_ = std::move(v); }
  const std::string& Difficulty() const { return difficulty_; }
  void SetDifficulty(std::string v) { difficulty_ = std::move(v); }
  const std::string& UnlockType() const { return unlockType_; }
  void SetUnlockType(std::string v) { unlockType_ = std::move(v); }
  int UnlockNum() const { return unlockNum_; }
  void SetUnlockNum(int v) { unlockNum_ = v; }
  const std::string& SongUrl() const { return songUrl_; }
  void SetSongUrl(std::string v) { songUrl_ = std::move(v); }
  int HP() const { return hp_; }
  void SetHP(int v) { hp_ = v; }
  const std::string& ImgUrl() const { return imgUrl_; }
  void SetImgUrl(std::string v) { imgUrl_ = std::move(v); }
  const std::string& RandomPath() const { return randomPath_; }
  void SetRandomPath(std::string v) { randomPath_ = std::move(v); }
  float SongBPM() const { return songBPM_; }
  void SetSongBPM(float v) { songBPM_ = v; }
  int StartTime() const { return startTime_; }
  void SetStartTime(int v) { startTime_ = v; }
  int EndTime() const { return endTime_; }
  void SetEndTime(int v) { endTime_ = v; }
  const std::vector<std::string>& DifficultyType() const { return difficultyType_; }
  void SetDifficultyType(std::vector<std::string> v) { difficultyType_ = std::move(v); }
  bool IsHotSong() const { return isHotSong_; }
  void SetIsHotSong(bool v) { isHotSong_ = v; }
  bool IsNewSong() const { return isNewSong_; }
  void SetIsNewSong(bool v) { isNewSong_ = v; }
  float Speed() const { return speed_; }
  void SetSpeed(float v) { speed_ = v; }
  // The bests of the record's difficulty, or of the one given.
  int LevelScore() const { return LevelScore(levelDifficulty_); }
  int LevelStar() const { return LevelStar(levelDifficulty_); }
  int LevelScore(LevelDifficulty d) const { return levelScore_[Index(d)]; }
  int LevelStar(LevelDifficulty d) const { return levelStar_[Index(d)]; }
  bool IsFavorite() const { return isFavorite_; }

  // Set the value and write its record key (level id + "LevelScore" /
  // "LevelStar" on normal, see LevelRecordKey); callers decide whether it is
  // a new best. Without a difficulty: the record's own.
  void SetLevelScore(int score) { SetLevelScore(score, levelDifficulty_); }
  void SetLevelStar(int star) { SetLevelStar(star, levelDifficulty_); }
  void SetLevelScore(int score, LevelDifficulty d);
  void SetLevelStar(int star, LevelDifficulty d);

  // The difficulty this record plays and shows; setting it writes nothing.
  LevelDifficulty GetLevelDifficulty() const { return levelDifficulty_; }
  void SetLevelDifficulty(LevelDifficulty d) { levelDifficulty_ = d; }
  // Sets it and remembers it as the player's choice for this song.
  void ChooseLevelDifficulty(LevelDifficulty d);
  // The record keys of this song at its difficulty.
  LevelRecordKey RecordKey() const { return {levelID_, levelDifficulty_}; }
  // Sets the mark, writes level id + "IsFavorite" (1 or 0) and raises
  // DataEvent::Favorite with (this song, isFlag), DataManager as the sender.
  void SetFavorite(bool isFlag);

  bool isDailySong = false;
  int listIndex = 0;
  bool isAd = false;

 private:
  int songID_ = 0;
  int levelID_ = 0;
  std::string songName_;
  std::string artist_;
  std::string difficulty_;
  std::string unlockType_;
  int unlockNum_ = 0;
  std::string songUrl_;
  int hp_ = 0;
  std::string imgUrl_;
  std::string randomPath_;
  float songBPM_ = 0.0f;
  int startTime_ = 0;
  int endTime_ = 0;
  std::vector<std::string> difficultyType_;
  bool isHotSong_ = false;
  bool isNewSong_ = false;
  float speed_ = 1.0f;
  static size_t Index(LevelDifficulty d) { return static_cast<size_t>(d); }
  LevelDifficulty levelDifficulty_ = LevelDifficulty::Normal;
  std::array<int, 3> levelScore_{};
  std::array<int, 3> levelStar_{};
  bool isFavorite_ = false;
};

}  // namespace tempodash
