/*
 * Lays out the promoted apps as a grid of tiles, one at a time. Start copies the catalogue, sizes
 * the scroll content and places the first tile; Update places the rest, with `index` as the next
 * app to place and `delayTime` as the wait so far. Each tile then loads its own pictures.
 */
#include "ads/MoreGamePanel.h"

#include "ads/AppIcon.h"
#include "ads/PromoManager.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/ClickSound.h"
#include "ui/UIManager.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

void MoreGamePanel::Start() {
  appList = PromoManager::Apps();
  if (engine::RectTransform* c = content.Get())
    c->SetSizeWithCurrentAnchors(1, iconHeight * static_cast<float>(static_cast<int>(appList.size()) / col + 2));
  SetActive(emptyText, appList.empty());
  index = 0;
  delayTime = 0.0f;
  if (!appList.empty()) PlaceTile(index++);
}

void MoreGamePanel::Update() {
  if (index >= static_cast<int>(appList.size())) return;
  delayTime += engine::Time::deltaTime;
  if (delayTime <= kPlaceEvery) return;
  // Reset to zero without carrying the rest over, so a long frame still places a single tile.
  delayTime = 0.0f;
  PlaceTile(index++);
}

glm::vec2 MoreGamePanel::TilePosition(int i) const {
  // Tile 4 is in column 1 of row 1 and lands at (0, -340). Subtracting one step centres three
  // columns; another `col` would need another shift.
  return {static_cast<float>(i % col) * kColumnStep - kColumnStep,
          -0.5f * iconHeight - 1.2f * iconHeight * static_cast<float>(i / col)};
}

void MoreGamePanel::PlaceTile(int i) {
  engine::RectTransform* c = content.Get();
  if (!c) return;
  engine::GameObject* tile = engine::Templates::Instantiate(iconPrefab, c->gameObject());
  if (!tile) return;
  tile->SetActive(true);
  const glm::vec2 pos = TilePosition(i);
  tile->SetName(std::to_string(static_cast<int>(pos.y)));
  engine::RectTransform::Of(tile)->Place({0.5f, 1.0f}, {AppIcon::kSize, AppIcon::kSize}, pos);
  tile->transform().SetLocalScale(glm::vec3(kTileScale));
  if (auto* icon = tile->GetComponent<AppIcon>()) {
    // Must be set before the tile's Start, which loads by these fields; with isDefault left true
    // it would take an app from the rotation.
    icon->isDefault = false;
    icon->index = i;
    icon->isShowName = true;
  }
}

void MoreGamePanel::CloseClick() {
  PlayClick();
  UIManager::Instance()->HidePanel(UIType::MOREGAME, true);
}

void MoreGamePanel::OnHide(bool animation) {
  UIBase::OnHide(animation);
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::TaskRedRefresh, this);
}

}  // namespace tempodash
