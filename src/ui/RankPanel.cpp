/*
 * Opens the standings of one song: it fills the shared RankManager list, works the player's own
 * best score into it, and then has the list view show it. InitData drives these steps in that
 * order, since the view should find the merged list.
 */
#include "ui/RankPanel.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "data/RankManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/RankListView.h"
#include "ui/UIManager.h"
#include "ui/WorldBoardTab.h"

namespace tempodash {

void RankPanel::InitData(const std::shared_ptr<SongData>& data) {
  curSong = data;
  curRankType = 0;
  if (engine::GameObject* o = myRankNode.Get()) o->SetActive(false);
  if (engine::GameObject* o = facebookNode.Get()) o->SetActive(false);
  if (engine::Text* name = songNameText.Get()) name->SetText(curSong ? curSong->SongName() : "");
  // Reset before the null check, so the world tab also lets go of the previous song when none is
  // given.
  if (auto* world = gameObject()->GetComponent<WorldBoardTab>()) world->Reset(curSong);
  if (!curSong) return;
  MergeMyBest();
  ShowRankList(SongDifficulty::Endless);
}

void RankPanel::MergeMyBest() {
  RankManager* ranks = RankManager::Instance();
  ranks->RandomListData(20000, 40000, curSong->SongID());
  const int best = curSong->LevelScore();
  myData.SetScore(best);
  myData.Person().SetUserId(GameConfig::myLocalId);
  myData.Person().SetName("You");
  // Without an entry for the player the manager inserts one; otherwise the existing entry is
  // changed in place below.
  if (!ranks->IsContainMyData()) {
    ranks->AddMyRank(myData);
    return;
  }
  auto& list = ranks->RankDataList();
  auto it = std::find_if(list.begin(), list.end(),
                         [](const RankData& r) { return r.Person().UserId() == GameConfig::myLocalId; });
  // A best score lower than the listed one never reduces it.
  if (it->Score() >= best) return;
  it->SetScore(best);
  // The raised score may now belong higher up. Sorting is descending, and the stable sort keeps
  // equal scores in their present order.
  std::stable_sort(list.begin(), list.end(), [](const RankData& a, const RankData& b) { return a.Score() > b.Score(); });
}

void RankPanel::ShowRankList(const std::string& diff) {
  RankListView* list = rankListView.Get();
  if (!list || !curSong) return;
  list->ReloadData(diff, curSong->SongID());
}

void RankPanel::CloseClick() {
  UIManager::Instance()->HidePanel(UIType::RANK, true);
}

}  // namespace tempodash
