/*
 * Builds a score card and keeps it in step with its seat. RegisterTemplate describes the card,
 * InitData ties it to a seat in BattleManager's list, and each NoteCheck event then runs
 * RefreshScore. Scores are written to the seat itself, so the card's Score, which the ranking
 * reads, comes from there too.
 */
#include "level/BattleUserItem.h"

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/BattleManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "level/BattleArt.h"
#include "level/GameManager.h"
#include "ui/NumberFormat.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;

void BattleUserItem::RegisterTemplate() {
  BattleArt::RegisterSprites();
  if (engine::Templates::Exists(kTemplate)) return;
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {kWidth, 76}, {0, 0});
    auto* card = root.AddComponent<BattleUserItem>();
    auto* bg = root.AddComponent<engine::Image>();
    bg->SetSprite(UIStyle::kPillSprite);
    bg->SetColor(UIStyle::kPanel);
    bg->SetRaycastTarget(false);
    card->background = bg->SelfRef<engine::Image>();
    BattleArt::Avatar(&root, 44, {-44, 0});
    // Relies on the object names that BattleArt::Avatar gives its mask and picture.
    card->avatar = root.FindChild("avatar_mask/avatar")->GetComponent<engine::Image>()->SelfRef<engine::Image>();
    card->userName = UIStyle::Label(&root, "userName", "", {88, 30}, {30, 15}, 22, FontStyle::Bold, UIStyle::kTeal,
                                    engine::TextAnchor::MiddleLeft)
                         ->SelfRef<engine::Text>();
    card->userName.Get()->SetEllipsis(true);  // a name keeps one line, at a size that reads
    card->userName.Get()->SetMinFontSize(20);
    card->score = UIStyle::Label(&root, "score", "0", {88, 30}, {30, -16}, 24, FontStyle::Bold, UIStyle::kText,
                                 engine::TextAnchor::MiddleLeft)
                      ->SelfRef<engine::Text>();
    auto* death =
        BattleArt::Picture(&root, "deathFlag", UIStyle::kCircleSprite, {24, 24}, {-20, -18}, UIStyle::kDanger);
    death->gameObject()->SetActive(false);
    card->deathFlag = death->gameObject()->SelfRef();
    card->playerAvaBg = UIStyle::kPillSprite;
  });
}

void BattleUserItem::Awake() {
  // InitData calls this as well, so the flag keeps the card from listening twice; a second
  // listener would roll an opponent's score twice per note.
  if (subscribed_) return;
  subscribed_ = true;
  EventManager<GameSceneEvent>::AddListener(GameSceneEvent::NoteCheck, this,
                                            [this](engine::Component*) { RefreshScore(); });
}

void BattleUserItem::InitData(int initId) {
  Awake();
  // The first id sticks. The strip may pass a rank on later calls, and taking it would tie the
  // card to another seat.
  if (id == -1) id = initId;
  auto& seats = BattleManager::Instance()->UserList();
  // This points into the manager's list and owns nothing, so it holds only while the seats stay in
  // place. An id outside the list leaves the card without data, and its Score is then 0.
  data = id >= 0 && id < static_cast<int>(seats.size()) ? &seats[static_cast<size_t>(id)] : nullptr;
  if (!data) return;
  if (engine::Text* t = userName.Get()) {
    t->SetText(data->UserName());
    t->SetColor(id == 0 ? UIStyle::kGold : UIStyle::kTeal);
  }
  if (engine::Text* t = score.Get()) t->SetText("0");
  if (engine::Image* a = avatar.Get()) a->SetSprite(BattleArt::AvatarOf(*data, BattleArt::kDefaultAvatar));
  if (GameObject* d = deathFlag.Get()) d->SetActive(false);
  if (id == 0) {
    if (engine::Image* bg = background.Get()) {
      bg->SetSprite(playerAvaBg);
      bg->SetColor(UIStyle::kPanelInner);
    }
    return;
  }
  // Needs an upper bound that is left out: checkNums has rows 0 to 2 only.
  checkGroup = checkNums[static_cast<size_t>(engine::Random::Range(0, 3))];
}

int BattleUserItem::Score() const { return data ? data->Score() : 0; }

void BattleUserItem::RefreshScore() {
  if (!data) return;
  if (id == 0) {
    // The player's score is copied whole from the run, not added up, so it can't drift from it.
    if (GameManager* run = GameManager::Instance()) data->SetScore(run->Score);
  } else if (!data->IsDeath()) {
    // One roll decides the gain. With {20, 60, 20}, a roll of 10 adds 300, a roll of 50 falls
    // below 20 + 60 and adds 150, and a roll of 90 adds nothing. A crashed opponent skips the roll
    // and keeps its score.
    const int r = engine::Random::Range(0, 100);
    if (r < checkGroup[0]) data->SetScore(data->Score() + 300);
    else if (r < checkGroup[0] + checkGroup[1]) data->SetScore(data->Score() + 150);
  }
  if (engine::Text* t = score.Get()) t->SetText(NumberFormat::Thousands(data->Score()));
  if (GameObject* d = deathFlag.Get()) d->SetActive(data->IsDeath());
}

}  // namespace tempodash
