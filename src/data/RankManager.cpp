/*
 * Generates a leaderboard for one song at a time and merges the player's own row into it. OnInit
 * loads the name list before any board is built, and RandomListData draws each row's name from it.
 * RandomListData and AddMyRank both finish with SortByScore, and AddMyRank depends on that order
 * when it takes the back row as the lowest score. A list passed to SetRankDataList is not sorted,
 * so it must already be highest first.
 */
#include "data/RankManager.h"

#include <algorithm>
#include <string_view>

#include "core/GameConfig.h"
#include "core/Utf8.h"
#include "engine/Engine.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace tempodash {

void RankManager::OnInit() { ReadNameFromFile(); }

void RankManager::ReadNameFromFile() {
  const auto text = engine::Resources::LoadText(kNamesFile);
  if (!text) {
    engine::Log::Error(std::string("RankManager: the names file ") + kNamesFile + " is missing");
    return;
  }
  std::string_view rest(*text);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (Utf8::Decode(line).size() > 3) nameList_.emplace_back(line);
    // A last line without a newline is taken above and ends the loop here. A final newline instead
    // leaves rest empty, which ends the loop at its condition.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  engine::Log::Debug("RankManager: " + std::to_string(nameList_.size()) + " names");
}

std::string RankManager::RandomUserName() const {
  if (nameList_.empty()) {
    engine::Log::Error("RankManager: no names to pick from");
    return {};
  }
  // Range excludes its upper bound, so the list's size is the right limit.
  return nameList_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(nameList_.size())))];
}

std::string RankManager::RandomAvatarName() {
  if (engine::Random::Range(0, 100) < 30) return kDefaultAvatar;
  return kRobotAvatarPrefix + std::to_string(engine::Random::Range(500, 800));
}

void RankManager::RandomListData(int minScore, int maxScore, int songId) {
  // The emptiness test matters because curSongID_ starts at 0: without it, a first request for
  // song 0 would leave the board empty.
  if (songId == curSongID_ && !rankDataList_.empty()) return;
  curSongID_ = songId;
  rankDataList_.clear();
  // The extra slot is for the player's row, so AddMyRank can append without moving the generated
  // rows to new memory.
  rankDataList_.reserve(GameConfig::deRankNum + 1);
  for (int i = 0; i < GameConfig::deRankNum; ++i) {
    PersonData person;
    person.SetName(RandomUserName());
    const int r = engine::Random::Range(minScore, maxScore);
    // Rounds down to a multiple of ten: 1237 becomes 1237 - 7 = 1230.
    rankDataList_.emplace_back(std::move(person), r - r % 10);
  }
  SortByScore();
}

void RankManager::AddMyRank(const RankData& myData) {
  engine::Log::Debug("RankManager: my best score " + std::to_string(myData.Score()));
  // On an empty board the player is simply the only row.
  if (!rankDataList_.empty() && rankDataList_.back().Score() >= myData.Score()) return;
  rankDataList_.push_back(myData);
  // The new row was appended last and the sort is stable, so on equal scores the player stands
  // below the rivals already there.
  SortByScore();
}

bool RankManager::IsContainMyData() const {
  return std::any_of(rankDataList_.begin(), rankDataList_.end(),
                     [](const RankData& row) { return row.Person().UserId() == GameConfig::myLocalId; });
}

void RankManager::SortByScore() {
  std::stable_sort(rankDataList_.begin(), rankDataList_.end(),
                   [](const RankData& a, const RankData& b) { return a.Score() > b.Score(); });
}

}  // namespace tempodash
