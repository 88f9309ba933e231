/*
 * Feeds the recycling list from the roster's board without keeping a copy of it. ReloadData has
 * the board prepared, works out how many rows to show and calls InitView to rebuild the list.
 * SetItemData then fills a row by its index on the board.
 */
#include "ui/RankListView.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "data/RankManager.h"
#include "data/SongData.h"
#include "engine/object/GameObject.h"
#include "ui/RankItem.h"

namespace tempodash {

std::vector<RankData>* RankListView::rankList() const {
  RankManager* ranks = RankManager::Existing();
  return ranks ? &ranks->RankDataList() : nullptr;
}

void RankListView::ReloadData(const std::string& diffi, int songID) {
  if (diffi == SongDifficulty::Normal || diffi == SongDifficulty::Hard || diffi == SongDifficulty::Online ||
      diffi == SongDifficulty::Endless)
    RankManager::Instance()->RandomListData(20000, 40000, songID);
  const std::vector<RankData>* list = rankList();
  const int size = list ? static_cast<int>(list->size()) : 0;
  // A board of 10 rows shows 7; with the player at index 8 the count grows to 9. A board of three
  // rows or fewer gives 0 unless the player is on it.
  int count = std::max(0, size - kHiddenTail);
  // The player's own row is never among the rows left off: the board then
  // runs down to it.
  if (list) {
    auto mine = std::find_if(list->begin(), list->end(),
                             [](const RankData& r) { return r.Person().UserId() == GameConfig::myLocalId; });
    if (mine != list->end()) count = std::max(count, static_cast<int>(mine - list->begin()) + 1);
  }
  listCount = count;
  InitView();
}

void RankListView::SetItemData(engine::GameObject* item, int index) {
  std::vector<RankData>* list = rankList();
  if (!list || !item || index < 0 || index >= static_cast<int>(list->size())) return;
  if (auto* row = item->GetComponent<RankItem>()) row->InitData((*list)[static_cast<size_t>(index)], index);
}

}  // namespace tempodash
