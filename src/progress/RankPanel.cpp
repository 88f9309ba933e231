/*
 * Connects a song to its leaderboard: InitData stores the song, resets the header and the world
 * tab, then ShowRankList asks the list for the Endless board under the song's local board id.
 */
#include "progress/RankPanel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/RankListView.h"
#include "progress/WorldBoardTab.h"
#include "ui/UIManager.h"

namespace tempodash {

void RankPanel::InitData(const std::shared_ptr<SongData>& data) {
  curSong = data;
  curRankType = 0;
  if (engine::GameObject* o = myRankNode.Get()) o->SetActive(false);
  if (engine::GameObject* o = facebookNode.Get()) o->SetActive(false);
  if (engine::Text* name = songNameText.Get()) name->SetText(curSong ? curSong->SongName() : "");
  if (auto* world = gameObject()->GetComponent<WorldBoardTab>()) world->Reset(curSong);
  // The steps above also run for a null song, so the previous song's name is blanked.
  if (!curSong) return;
  ShowRankList(SongDifficulty::Endless);
}

void RankPanel::ShowRankList(const std::string& diff) {
  RankListView* list = rankListView.Get();
  if (!list || !curSong) return;
  list->ReloadData(diff, curSong->RecordKey().LocalBoardId(curSong->SongID()));
}

void RankPanel::CloseClick() { UIManager::Instance()->HidePanel(UIType::RANK, true); }

}  // namespace tempodash
