#include "level/BattleUILogic.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "level/BattleUserItem.h"

namespace tempodash {

using engine::GameObject;

void BattleUILogic::InitBattleUsers() {
  if (battleUsers.empty()) {
    BattleUserItem::RegisterTemplate();
    const char* name = item ? item : BattleUserItem::kTemplate;
    for (int i = 0; i < PLAYERNUM; ++i) {
      GameObject* card = engine::Templates::Instantiate(name, gameObject());
      if (!card) return;
      card->SetName("item" + std::to_string(i));
      itemPosArr[static_cast<size_t>(i)] = (BattleUserItem::kWidth + 20.0f) * static_cast<float>(i) - 250.0f;
      if (auto* rect = engine::RectTransform::Of(card)) rect->SetAnchoredPosition({itemPosArr[static_cast<size_t>(i)], 0});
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
  std::stable_sort(battleUsers.begin(), battleUsers.end(), [](const auto& a, const auto& b) {
    return (a.Get() ? a.Get()->Score() : 0) > (b.Get() ? b.Get()->Score() : 0);
  });
  for (size_t k = 0; k < battleUsers.size() && k < itemPosArr.size(); ++k)
    if (BattleUserItem* card = battleUsers[k].Get())
      engine::Tweens::LocalMoveX(card->gameObject()->transform(), itemPosArr[k], kMoveTime);
}

}  // namespace tempodash
