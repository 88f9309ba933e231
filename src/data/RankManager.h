#pragma once
// The generated rivals. Nobody the player meets is real: the names come from a
// built-in list, and each song gets a leaderboard of GameConfig::deRankNum
// generated players into which the player's best score is merged. It lives on
// a persistent object named "RankManager", made on first use of Instance();
// destroying that object resets it. Random picks go through engine::Random,
// so a seeded run meets the same rivals.
#include <string>
#include <vector>

#include "core/PersistentManager.h"
#include "data/RankData.h"

namespace tempodash {

class RankManager : public PersistentManager<RankManager> {
 public:
  static constexpr const char* kObjectName = "RankManager";
  static constexpr const char* kNamesFile = "GameData/11000_general_names";
  static constexpr const char* kAvatarFolder = "Avatar/";
  static constexpr const char* kDefaultAvatar = "default";
  static constexpr const char* kRobotAvatarPrefix = "robot_avatar_";

  // Appends the usable names of the names file: lines longer than three
  // characters (counted as characters, not bytes), in file order.
  void ReadNameFromFile();
  // A name from NameList, every name equally likely; empty (with an error in
  // the log) when the list is empty.
  std::string RandomUserName() const;
  // "default" three times in ten, else "robot_avatar_500" to "robot_avatar_799".
  static std::string RandomAvatarName();
  // The leaderboard of `songId`: kept as it is when the same song is asked for
  // again, else generated anew, scores multiples of 10 in [minScore, maxScore),
  // highest first.
  void RandomListData(int minScore, int maxScore, int songId);
  // Merges the player's row when it beats the lowest row (or the board is
  // empty); the row it passes stays at the bottom.
  void AddMyRank(const RankData& myData);
  // Whether the player's row (userId "8888") is on the board.
  bool IsContainMyData() const;

  std::vector<RankData>& RankDataList() { return rankDataList_; }
  const std::vector<RankData>& RankDataList() const { return rankDataList_; }
  void SetRankDataList(std::vector<RankData> list) { rankDataList_ = std::move(list); }
  const std::vector<std::string>& NameList() const { return nameList_; }
  int CurSongID() const { return curSongID_; }

 private:
  void OnInit() override;
  void SortByScore();

  std::vector<RankData> rankDataList_;
  std::vector<std::string> nameList_;
  int curSongID_ = 0;
};

}  // namespace tempodash
