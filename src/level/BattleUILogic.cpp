/*
 * Lays out the strip of score cards and reorders it as scores change. InitBattleUsers must run
 * first, since it creates the cards and the fixed slot positions that UserListSort moves them
 * between. Afterwards battleUsers is in ranking order, no longer in seat order.
 */
#include "level/BattleUILogic.h"

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "level/BattleSettlement.h"
#include "level/BattleUserItem.h"

namespace tempodash {

using engine::GameObject;

void BattleUILogic::InitBattleUsers() {
  // Cards are made once; a later call only fills them again. By then the index may be a rank, but
  // InitData keeps the id a card already has.
  if (battleUsers.empty()) {
    BattleUserItem::RegisterTemplate();
    const char* name = item ? item : BattleUserItem::kTemplate;
    for (int i = 0; i < PLAYERNUM; ++i) {
      GameObject* card = engine::Templates::Instantiate(name, gameObject());
      if (!card) return;
      card->SetName("item" + std::to_string(i));
      // Slots are 170 apart, at -250, -80, 90 and 260.
      itemPosArr[static_cast<size_t>(i)] = (BattleUserItem::kWidth + 20.0f) * static_cast<float>(i) - 250.0f;
      if (auto* rect = engine::RectTransform::Of(card))
        rect->SetAnchoredPosition({itemPosArr[static_cast<size_t>(i)], 0});
      battleUsers.push_back(card->GetComponent<BattleUserItem>()->SelfRef<BattleUserItem>());
    }
  }
  for (size_t i = 0; i < battleUsers.size(); ++i)
    if (BattleUserItem* card = battleUsers[i].Get()) card->InitData(static_cast<int>(i));
}

void BattleUILogic::SetVisible(bool visible) {
  for (const auto& o : NormlModeUI)
    if (GameObject* g = o.Get()) g->SetActive(visible);
}

void BattleUILogic::UserListSort() {
  std::vector<int> scores;
  // A card that is gone counts as 0, which keeps scores and battleUsers aligned by index.
  for (const auto& card : battleUsers) scores.push_back(card.Get() ? card.Get()->Score() : 0);
  std::vector<engine::Ref<BattleUserItem>> placed;
  for (size_t index : BattleSettlement::Places(scores)) placed.push_back(battleUsers[index]);
  battleUsers = std::move(placed);
  for (size_t k = 0; k < battleUsers.size() && k < itemPosArr.size(); ++k)
    if (BattleUserItem* card = battleUsers[k].Get())
      engine::Tweens::LocalMoveX(card->gameObject()->transform(), itemPosArr[k], kMoveTime);
}

}  // namespace tempodash
