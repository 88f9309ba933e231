/*
 * Switches the leaderboard between the rivals view and the world view and fills the latter from
 * the server. ShowWorld empties the list and sends a numbered request; OnBoard passes the answer
 * through ParseBoard into the list's rows. ShowRivals and each new request advance request_, so an
 * older answer no longer matches.
 */
#include "progress/WorldBoardTab.h"

#include <exception>

#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "data/CloudAccount.h"
#include "data/HttpSever.h"
#include "data/SongData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/RankItem.h"

namespace tempodash {

void WorldListView::SetItemData(engine::GameObject* item, int index) {
  if (!item || index < 0 || index >= static_cast<int>(rows.size())) return;
  if (auto* row = item->GetComponent<RankItem>()) row->InitData(rows[static_cast<size_t>(index)], index);
}

void WorldBoardTab::Reset(const std::shared_ptr<SongData>& song) {
  song_ = song;
  ShowRivals();
}

void WorldBoardTab::ShowRivals() {
  showingWorld_ = false;
  // Outdates a request still in flight. If the world opens as request 1, the rivals take 2 and the
  // world reopens as 3, the answer to 1 is dropped although the world view shows again.
  ++request_;
  if (engine::GameObject* o = worldView.Get()) o->SetActive(false);
  if (engine::GameObject* o = rivalsView.Get()) o->SetActive(true);
  SetStatus("");
  SetTabLabel("World");
}

// The label names the view that is not showing, and nothing happens if the tab or its "Text" child
// is absent.
void WorldBoardTab::SetTabLabel(const std::string& text) {
  engine::GameObject* tab = worldTab.Get();
  engine::GameObject* label = tab ? tab->FindChild("Text") : nullptr;
  if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

void WorldBoardTab::ShowWorld() {
  showingWorld_ = true;
  if (engine::GameObject* o = rivalsView.Get()) o->SetActive(false);
  if (engine::GameObject* o = worldView.Get()) o->SetActive(true);
  SetTabLabel("Rivals");
  if (WorldListView* list = worldList.Get()) {
    // Cleared before the request, so another song's rows do not stay up while loading or offline.
    list->rows.clear();
    list->listCount = 0;
    list->InitView();
  }
  CloudAccount* account = CloudAccount::Existing();
  if (!song_ || !account || account->UserId().empty()) {
    SetStatus(kOffline);
    return;
  }
  SetStatus(kLoading);
  const int request = ++request_;
  const int board = song_->RecordKey().BoardNumber(CloudAccount::DifficultyNumber(song_->Difficulty()));
  // The tab may be gone when the answer comes, so the callback holds a Ref and checks it.
  HttpSever::Instance()->GetRank(account->UserId(), song_->LevelID(), board,
                                 [ref = SelfRef<WorldBoardTab>(), request](bool ok, const std::string& text) {
                                   if (WorldBoardTab* self = ref.Get()) self->OnBoard(request, ok, text);
                                 });
}

void WorldBoardTab::OnBoard(int request, bool ok, const std::string& text) {
  // An answer for a tab left since, or for another song, is dropped.
  if (request != request_ || !showingWorld_) return;
  std::vector<RankData> rows;
  int place = 0;
  if (!ok || !ParseBoard(text, rows, place)) {
    SetStatus(kOffline);
    return;
  }
  // A place below the rows shown is told, not drawn as a row with a wrong number.
  if (rows.empty()) SetStatus(kEmpty);
  else SetStatus(place > static_cast<int>(rows.size()) ? "Your place: " + std::to_string(place) : "");
  if (WorldListView* list = worldList.Get()) {
    list->rows = std::move(rows);
    // Counted from the list, since the local vector has been moved from; InitView needs rows and
    // count to agree.
    list->listCount = static_cast<int>(list->rows.size());
    list->InitView();
  }
}

bool WorldBoardTab::ParseBoard(const std::string& text, std::vector<RankData>& rows, int& ownPlace) {
  try {
    Json answer = JsonText::Parse(text);
    const Json& data = answer.at("data");
    auto add = [&rows](const Json& r) {
      RankData row;
      row.SetScore(r.at("score").get<int>());
      row.Person().SetName(r.at("name").get<std::string>());
      row.Person().SetAvatar("default");
      if (r.value("self", false)) row.Person().SetUserId(GameConfig::myLocalId);
      rows.push_back(std::move(row));
    };
    for (const Json& r : data.at("rows")) add(r);
    auto self = data.find("self");
    // An absent or null "self" gives place 0, but a "self" object without "rank" throws and fails
    // the whole parse.
    ownPlace = self != data.end() && self->is_object() ? self->at("rank").get<int>() : 0;
    return true;
  } catch (const std::exception&) {
    // Drops rows added before the bad one, so a failure never yields half a board.
    rows.clear();
    return false;
  }
}

void WorldBoardTab::SetStatus(const std::string& text) {
  engine::Text* label = status.Get();
  if (!label) return;
  label->SetText(text);
  label->gameObject()->SetActive(!text.empty());
}

}  // namespace tempodash
