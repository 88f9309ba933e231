#pragma once
// The leaderboard's recycling list of RankItem rows. It shows the board the
// roster holds for the song (generated on first ask, kept while the same song
// is asked for again), every row but the last three, from the top.
#include <string>
#include <vector>

#include "data/RankData.h"
#include "ui/LoopScrollContent.h"

namespace tempodash {

class RankListView : public LoopScrollContent {
 public:
  // Rows left off the end of the board.
  static constexpr int kHiddenTail = 3;

  // The rows shown: the roster's current board (null with no roster alive).
  std::vector<RankData>* rankList() const;

  using LoopScrollContent::ReloadData;
  // "normal", "hard", "online" and "endless" ask the roster for the song's
  // board; any other difficulty shows the board as it is.
  void ReloadData(const std::string& diffi, int songID);
  void SetItemData(engine::GameObject* item, int index) override;
};

}  // namespace tempodash
