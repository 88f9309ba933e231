/*
 * Turns the roster's board into rows of the recycling list: ReloadData settles which board is
 * shown and how many rows it has, and SetItemData later looks the board up afresh to fill a row.
 */
#include "progress/RankListView.h"

#include <algorithm>

#include "data/RankManager.h"
#include "data/SongData.h"
#include "engine/object/GameObject.h"
#include "progress/RankItem.h"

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
  // A board of 10 entries shows 7 rows; with no roster, or with three entries or fewer, the count
  // is 0 rather than negative.
  listCount = std::max(0, size - kHiddenTail);
  InitView();
}

void RankListView::SetItemData(engine::GameObject* item, int index) {
  std::vector<RankData>* list = rankList();
  if (!list || !item || index < 0 || index >= static_cast<int>(list->size())) return;
  if (auto* row = item->GetComponent<RankItem>()) row->InitData((*list)[static_cast<size_t>(index)], index);
}

}  // namespace tempodash
