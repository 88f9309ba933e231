/*
 * Turns a level id and a difficulty into record keys, board numbers and local board ids. In each
 * of them normal is the plain case: it adds no suffix or offset and leaves the run mode's number
 * as it is.
 */
#include "data/LevelRecordKey.h"

namespace tempodash {

const char* LevelRecordKey::Name(LevelDifficulty difficulty) {
  switch (difficulty) {
    case LevelDifficulty::Easy: return "easy";
    case LevelDifficulty::Hard: return "hard";
    case LevelDifficulty::Normal: break;
  }
  return "normal";
}

std::optional<LevelDifficulty> LevelRecordKey::Parse(std::string_view name) {
  // The match is exact and case-sensitive, so "Hard" gives nothing.
  for (LevelDifficulty d : kAll)
    if (name == Name(d)) return d;
  return std::nullopt;
}

LevelDifficulty LevelRecordKey::Next(LevelDifficulty difficulty) {
  switch (difficulty) {
    case LevelDifficulty::Easy: return LevelDifficulty::Normal;
    case LevelDifficulty::Normal: return LevelDifficulty::Hard;
    case LevelDifficulty::Hard: break;
  }
  return LevelDifficulty::Easy;
}

std::string LevelRecordKey::ChoiceKey(int levelId) { return std::to_string(levelId) + "LevelDifficulty"; }

std::string LevelRecordKey::Key(const char* name) const {
  std::string key = std::to_string(levelId_) + name;
  // Level 1001 on hard gives "1001LevelScore_hard". The suffix comes from Name, so changing those
  // words would cut saved results off from their keys.
  if (difficulty_ != LevelDifficulty::Normal) key += std::string("_") + Name(difficulty_);
  return key;
}

int LevelRecordKey::BoardNumber(int modeNumber) const {
  switch (difficulty_) {
    case LevelDifficulty::Easy: return 4;
    case LevelDifficulty::Hard: return 1;
    case LevelDifficulty::Normal: break;
  }
  return modeNumber;
}

int LevelRecordKey::LocalBoardId(int songId) const {
  // Song ids are a level id modulo 1000, so these lie beyond every one of them.
  switch (difficulty_) {
    // Song 7 gets 1000007 on easy and 2000007 on hard.
    case LevelDifficulty::Easy: return 1'000'000 + songId;
    case LevelDifficulty::Hard: return 2'000'000 + songId;
    case LevelDifficulty::Normal: break;
  }
  return songId;
}

}  // namespace tempodash
