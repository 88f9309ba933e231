// The results panel's song leaderboard and its car stage.
#include <algorithm>

#include "core/GameConfig.h"
#include "data/PlayerLocalData.h"
#include "data/RankManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "level/CarPaint.h"
#include "level/CarTemplates.h"
#include "level/GameManager.h"
#include "progress/GameOverPanel.h"
#include "ui/ListArt.h"
#include "ui/NumberFormat.h"

namespace tempodash {

using engine::GameObject;

namespace {
// A null row, a missing child and a child without a Text all give null, so callers test the result
// once instead of each step.
engine::Text* TextOf(GameObject* row, const char* path) {
  GameObject* o = row ? row->FindChild(path) : nullptr;
  return o ? o->GetComponent<engine::Text>() : nullptr;
}
engine::Image* ImageOf(GameObject* row, const char* path) {
  GameObject* o = row ? row->FindChild(path) : nullptr;
  return o ? o->GetComponent<engine::Image>() : nullptr;
}
// Finds a row by name, "item0" to "item4" as called here. Null when the ranking block is gone or
// lacks that row, and callers then skip it.
GameObject* Row(const engine::Ref<GameObject>& ranking, int i) {
  GameObject* block = ranking.Get();
  return block ? block->FindChild("item" + std::to_string(i)) : nullptr;
}
// Gold, silver and bronze.
void Medal(GameObject* medal, const std::string& sprite, int rank) {
  // Indexed by rank - 1, so the rank must be 1, 2 or 3. Both callers check that a medal is due
  // before they call.
  static constexpr glm::vec4 kColors[3] = {
      {1.0f, 0.84f, 0.0f, 1.0f}, {0.80f, 0.84f, 0.90f, 1.0f}, {0.85f, 0.55f, 0.30f, 1.0f}};
  if (auto* image = medal->GetComponent<engine::Image>()) {
    image->SetSprite(sprite);
    image->SetColor(kColors[rank - 1]);
  }
}
std::string Points(int score) { return NumberFormat::Thousands(score) + " pts"; }
}  // namespace

// Prepares the song's board, merges the player into it if absent, then fills row 0 with the player
// and rows 1 to 4 with the top of the board. Without a current song the rows stay as they were.
void GameOverPanel::RefreshRank() {
  if (!curSong) return;
  RankManager* ranks = RankManager::Instance();
  // This comes before the IsContainMyData check because that check and the merge must work on this
  // song's list, not on the one from an earlier song.
  ranks->RandomListData(20000, 40000, curSong->RecordKey().LocalBoardId(curSong->SongID()));
  // Row 0 prints this value directly, while the player's row in the list prints the score stored
  // on the board. After a later best the two can differ.
  const int best = curSong->LevelScore();
  myData.SetScore(best);
  myData.Person().SetUserId(GameConfig::myLocalId);
  auto mine = [](const RankData& r) { return r.Person().UserId() == GameConfig::myLocalId; };
  // A row already on the song's board stays where it was merged, even under a
  // later best: the board moves only when it is generated anew for another song.
  if (!ranks->IsContainMyData()) ranks->AddMyRank(myData);

  // Row 0: the player, with the 1-based place on the board ("99+" when off it).
  if (GameObject* row = Row(ranking, 0)) {
    if (auto* name = TextOf(row, "Text_name")) name->SetText(myData.Person().Name());
    if (auto* avatar = ImageOf(row, "avatar_mask/avatar")) avatar->SetSprite(deAvatar);
    if (auto* score = TextOf(row, "Text_score")) score->SetText(Points(best));
    const auto& board = ranks->RankDataList();
    auto it = std::find_if(board.begin(), board.end(), mine);
    // The distance from the start is 0-based, so a match in the first entry gives place 1. Place 0
    // is kept for "not found".
    const int place = it == board.end() ? 0 : static_cast<int>(it - board.begin()) + 1;
    GameObject* medal = row->FindChild("Image_rank");
    engine::Text* number = TextOf(row, "Text_rank");
    const bool medalShown = place == 1 || place == 2;
    if (medal) {
      medal->SetActive(medalShown);
      if (medalShown) Medal(medal, imRankSp[static_cast<size_t>(place - 1)], place);
    }
    if (number) {
      // The number takes the medal's place, so exactly one of the two is on. Its text is set even
      // while hidden.
      number->gameObject()->SetActive(!medalShown);
      number->SetText(place == 0 ? "99+" : std::to_string(place));
    }
  }
  // Taken by non-const reference because ShowRankRow may write an avatar name into an entry.
  auto& board = ranks->RankDataList();
  for (int i = 1; i <= 4; ++i) {
    GameObject* row = Row(ranking, i);
    if (!row) continue;
    // With two entries on the board, rows 1 and 2 are filled and rows 3 and 4 are hidden, so the
    // index i - 1 stays inside the list.
    const bool filled = static_cast<size_t>(i) <= board.size();
    row->SetActive(filled);
    if (filled) ShowRankRow(row, board[static_cast<size_t>(i - 1)], i);
  }
}

// Fills one list row. The rank is 1-based and must be at least 1, since it indexes the medal
// sprites as rank - 1.
void GameOverPanel::ShowRankRow(GameObject* row, RankData& data, int rank) {
  GameObject* medal = row->FindChild("Image_rank");
  engine::Text* number = TextOf(row, "Text_rank");
  const bool medalShown = rank <= 3;
  if (medal) {
    medal->SetActive(medalShown);
    if (medalShown) Medal(medal, imRankSp[static_cast<size_t>(rank - 1)], rank);
  }
  if (number) {
    number->gameObject()->SetActive(!medalShown);
    number->SetText(std::to_string(rank));
  }
  if (auto* score = TextOf(row, "Text_score")) score->SetText(Points(data.Score()));
  engine::Image* avatar = ImageOf(row, "avatar_mask/avatar");
  engine::Text* name = TextOf(row, "Text_name");
  if (data.Person().UserId() == GameConfig::myLocalId) {
    if (name) name->SetText("You");
    if (avatar) avatar->SetSprite(deAvatar);
    // The player's row ends here, so no random avatar is ever written into the player's own entry.
    return;
  }
  if (name) name->SetText(data.Person().Name());
  // The picked name is stored in the entry itself, so the next refresh of the same list shows the
  // same face.
  if (data.Person().Avatar().empty()) data.Person().SetAvatar(RankManager::RandomAvatarName());
  if (avatar) {
    const std::string path = std::string(RankManager::kAvatarFolder) + data.Person().Avatar();
    avatar->SetSprite(ListArt::AvatarSprite(path, deAvatar));
  }
}

// Shows the first selected car, or the default one when nothing is selected. The model is rebuilt
// only when the id changes, but the paint is applied on each call, so a new paint on the same car
// still appears.
void GameOverPanel::ChangeCar() {
  const std::vector<int> selected = PlayerLocalData::GetSelectThemes();
  const int id = selected.empty() ? GameConfig::deThemeID : selected.front();
  GameObject* node = carNode.Get();
  // Leaving before curCarID changes means a later call with a live node still builds the car.
  if (!node) return;
  if (id != curCarID) {
    for (size_t i = 0; i < node->childCount(); ++i) GameObject::Destroy(node->GetChild(i));
    curCarID = id;
    // Cleared first, so an id without a model leaves no reference to the old car and the painting
    // below is skipped.
    carInstan = {};
    // The model list is filled once and kept: from the running game when it has one, otherwise
    // from the templates.
    if (carScriptable.Cars.empty()) {
      if (GameManager* run = GameManager::Instance()) carScriptable = run->carScriptable;
      if (carScriptable.Cars.empty()) carScriptable = CarTemplates::Register();
    }
    // Ids start at 1, so car 3 is Cars[2]. Testing id >= 1 first keeps a negative id from becoming
    // a huge unsigned number.
    if (id >= 1 && static_cast<size_t>(id) <= carScriptable.Cars.size())
      if (GameObject* car = engine::Templates::Instantiate(carScriptable.Cars[static_cast<size_t>(id - 1)], node))
        carInstan = car->SelfRef();
  }
  if (GameObject* car = carInstan.Get()) CarPaint::PaintSelected(*car, curCarID);
  engine::Log::Debug("结算界面车辆: " + std::to_string(curCarID));
}

}  // namespace tempodash
