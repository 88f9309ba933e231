/*
 * Builds a song from one row of the song list, taken by position, then adds what the player's
 * store holds for its level: scores and stars per difficulty, the chosen difficulty and the
 * favourite mark. The setters here change the field and the store together, so a record built
 * later for the same level reads the new values back. The store keys are made from the level id,
 * which is why that id is read first.
 */
#include "data/SongData.h"

#include <stdexcept>

#include "core/NumberParse.h"
#include "data/DataManager.h"
#include "engine/io/PlayerPrefs.h"

namespace tempodash {

using engine::PlayerPrefs;

namespace {
// Empty pieces are kept: "a;b" gives two parts, "a;" gives "a" and an empty one, and an empty text
// gives a single empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}
}  // namespace

SongData::SongData(const Json& record) {
  if (!record.is_array() && !record.is_object())
    throw std::invalid_argument("a song record must be an array or object");
  // Checked before the reads by position below, whose highest index is 16; values after that are
  // ignored.
  if (record.size() < kRecordValues)
    throw std::invalid_argument("a song record needs " + std::to_string(kRecordValues) + " values, this one has " +
                                std::to_string(record.size()));
  // Objects are read in member order; their member names are not looked at.
  std::vector<std::string> v;
  v.reserve(record.size());
  for (const Json& cell : record) v.push_back(JsonText::CellText(cell));

  levelID_ = NumberParse::ParseInt(v[0]);
  // Levels 1017 and 2017 both belong to song 17, while the player's own level 9005 keeps 9005 as
  // its song id.
  songID_ = IsMine(levelID_) ? levelID_ : levelID_ % 1000;
  songName_ = v[1];
  artist_ = v[2];
  difficulty_ = v[3];
  unlockType_ = v[4];
  // An empty cell keeps the default of 0, and an empty speed further down keeps 1; the other
  // numeric cells are parsed whatever they hold.
  if (!v[5].empty()) unlockNum_ = NumberParse::ParseInt(v[5]);
  songUrl_ = v[6];
  hp_ = NumberParse::ParseInt(v[7]);
  imgUrl_ = v[8];
  randomPath_ = v[9];
  songBPM_ = NumberParse::ParseFloat(v[10]);
  startTime_ = NumberParse::ParseInt(v[11]);
  endTime_ = NumberParse::ParseInt(v[12]);
  difficultyType_ = Split(v[13], ';');
  isHotSong_ = v[14] == "1";
  isNewSong_ = v[15] == "1";
  if (!v[16].empty()) speed_ = NumberParse::ParseFloat(v[16]);

  const std::string id = std::to_string(levelID_);
  for (LevelDifficulty d : LevelRecordKey::kAll) {
    const LevelRecordKey key(levelID_, d);
    levelScore_[Index(d)] = PlayerPrefs::GetInt(key.Score(), 0);
    levelStar_[Index(d)] = PlayerPrefs::GetInt(key.Star(), 0);
  }
  // A choice the game does not know (or none) is normal.
  levelDifficulty_ = LevelRecordKey::Parse(PlayerPrefs::GetString(LevelRecordKey::ChoiceKey(levelID_), ""))
                         .value_or(LevelDifficulty::Normal);
  isFavorite_ = PlayerPrefs::GetInt(id + "IsFavorite", 0) == 1;

  // Video unlocks are gone from the game: such songs are star songs for free.
  if (unlockType_ == SongUnlockType::Video) {
    unlockNum_ = 0;
    unlockType_ = SongUnlockType::Star;
  }
}

void SongData::SetLevelScore(int score, LevelDifficulty d) {
  levelScore_[Index(d)] = score;
  PlayerPrefs::SetInt(LevelRecordKey(levelID_, d).Score(), score);
}

void SongData::SetLevelStar(int star, LevelDifficulty d) {
  levelStar_[Index(d)] = star;
  PlayerPrefs::SetInt(LevelRecordKey(levelID_, d).Star(), star);
}

void SongData::ChooseLevelDifficulty(LevelDifficulty d) {
  levelDifficulty_ = d;
  PlayerPrefs::SetString(LevelRecordKey::ChoiceKey(levelID_), LevelRecordKey::Name(d));
}

void SongData::SetFavorite(bool isFlag) {
  isFavorite_ = isFlag;
  PlayerPrefs::SetInt(std::to_string(levelID_) + "IsFavorite", isFlag ? 1 : 0);
  // Posted after the field and the store are set, so a listener reads the new mark from either.
  // lock() gives a null song when no shared_ptr owns this record, where shared_from_this() would
  // throw.
  FavoriteEvent::PostNotification(DataEvent::Favorite, DataManager::Instance(),
                                  FavoritePayload(weak_from_this().lock(), isFlag));
}

}  // namespace tempodash
