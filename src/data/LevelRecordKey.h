#pragma once
// Where the player's record keeps a song's results at one difficulty: the best
// score, stars and ghost of easy, normal and hard each under their own keys
// beside the level id, and which of the three the player last chose on the
// song's row. Normal keeps the keys the game always used ("1001LevelScore"),
// so a record written before difficulties existed reads as normal everywhere.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tempodash {

enum class LevelDifficulty : int32_t { Easy = 0, Normal = 1, Hard = 2 };

class LevelRecordKey {
 public:
  static constexpr std::array<LevelDifficulty, 3> kAll{LevelDifficulty::Easy, LevelDifficulty::Normal,
                                                       LevelDifficulty::Hard};

  LevelRecordKey(int levelId, LevelDifficulty difficulty) : levelId_(levelId), difficulty_(difficulty) {}

  // "easy", "normal", "hard"; Parse answers nothing for any other text.
  static const char* Name(LevelDifficulty difficulty);
  static std::optional<LevelDifficulty> Parse(std::string_view name);
  // Easy, normal, hard, then easy again: the row control's order.
  static LevelDifficulty Next(LevelDifficulty difficulty);
  // The record key of the difficulty last chosen for `levelId`'s song.
  static std::string ChoiceKey(int levelId);

  std::string Score() const { return Key("LevelScore"); }
  std::string Star() const { return Key("LevelStar"); }
  std::string Ghost() const { return Key("LevelGhost"); }
  // The world board's difficulty number of a run: the run mode's number
  // (`modeNumber`) on normal, 1 (the board's "hard") on hard, 4 on easy.
  int BoardNumber(int modeNumber) const;
  // The generated local leaderboard of `songId` at this difficulty: the song id
  // itself on normal, a number no song id reaches otherwise.
  int LocalBoardId(int songId) const;

  int levelId() const { return levelId_; }
  LevelDifficulty difficulty() const { return difficulty_; }

 private:
  std::string Key(const char* name) const;

  int levelId_;
  LevelDifficulty difficulty_;
};

}  // namespace tempodash
