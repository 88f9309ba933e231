#include "ads/AdItem.h"

#include <cmath>

#include "ads/AppIcon.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIStyle.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

void AdItem::RereshData() {
  AppIcon* icon = appIcon.Get();
  if (!icon) return;
  icon->RereshData();
  if (!icon->GetCurApp()) return;
  SetText(nameText, icon->GetCurApp()->name);
  SetText(descripText, icon->GetCurApp()->description);
}

void AdItem::LinkToAppStore() {
  if (AppIcon* icon = appIcon.Get()) icon->LinkToAppStore();
}

namespace {
// The marks' letters as drawn, in canvas units.
constexpr float kMarkSize = 21.0f;
}  // namespace

AdItem* AdItem::Build(GameObject* card, float height, bool banner) {
  AppIcon::RegisterTemplate();
  auto* item = card->AddComponent<AdItem>();
  auto ref = item->SelfRef<AdItem>();
  if (banner) {
    // The whole card opens the store page; the banner tile wires it.
    auto* touch = GameObject::Create("touchArea", card);
    touch->AddComponent<RectTransform>()->Stretch();
    auto* image = touch->AddComponent<engine::Image>();
    image->SetSprite(UIStyle::kWhiteSprite);
    image->SetColor({0, 0, 0, 0});
    touch->AddComponent<engine::Button>();
  }
  const float side = height - 24.0f;
  GameObject* tile = engine::Templates::Instantiate(AppIcon::kTemplate, card);
  auto* tileRect = RectTransform::Of(tile);
  tileRect->Place({0.0f, 0.5f}, {AppIcon::kSize, AppIcon::kSize}, {12.0f, 0.0f});  // scaled about its left edge
  tile->transform().SetLocalScale(glm::vec3(side / AppIcon::kSize));
  auto* icon = tile->GetComponent<AppIcon>();
  icon->isInitData = false;  // the card refreshes it
  icon->isShowName = false;
  icon->isBanner = banner;
  icon->isShowAD = !banner;
  icon->isShowNewIcon = false;  // a card's small tile has room for one readable mark: the ad's
  item->appIcon = icon->SelfRef<AppIcon>();
  // The tile is drawn smaller than its own size: its marks get larger letters to stay readable.
  const float shrink = side / AppIcon::kSize;
  for (GameObject* mark : {icon->adImage.Get()}) {
    auto* label = mark ? mark->FindChild("Text") : nullptr;
    if (!label) continue;
    auto* rt = RectTransform::Of(mark);
    rt->SetSizeDelta(rt->sizeDelta() / shrink);
    RectTransform::Of(label)->SetSizeDelta(rt->sizeDelta());
    label->GetComponent<engine::Text>()->SetFontSize(static_cast<int>(std::ceil(kMarkSize / shrink)));
  }

  const float left = side + 36.0f;
  // A banner keeps its right end (the app's emblem) clear of text; a row keeps room for "Get".
  const float right = banner ? 72.0f : 170.0f;
  auto across = [&](engine::Text* text, float y, float h) {
    auto* rt = RectTransform::Of(text->gameObject());
    rt->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rt->SetPivot({0.0f, 0.5f});
    rt->SetSizeDelta({-(left + right), h});
    rt->SetAnchoredPosition({left, y});
  };
  // A row has room for a two-line description under the name; a banner keeps one small line.
  const float titleY = banner ? 17.0f : 40.0f;
  const float infoY = banner ? -19.0f : -22.0f;
  auto* title =
      UIStyle::Label(card, "title", "", {100, 40}, {0, 0}, height > 120 ? UIStyle::kTitleSize : UIStyle::kBodySize,
                     engine::FontStyle::Bold, UIStyle::kGold, engine::TextAnchor::MiddleLeft);
  across(title, titleY, banner ? 46.0f : 40.0f);
  title->SetEllipsis(true);  // the app's name keeps its one line
  title->SetMinFontSize(UIStyle::kSmallSize);
  auto* info = UIStyle::Label(card, "Info", "", {100, 40}, {0, 0},
                              banner ? UIStyle::kSmallSize - 4 : UIStyle::kSmallSize, engine::FontStyle::Regular,
                              banner ? UIStyle::kText : UIStyle::kTextMuted, engine::TextAnchor::MiddleLeft);
  across(info, infoY, banner ? 30.0f : 84.0f);
  // A row's description hangs from under the name, so a third line grows downwards, not into it.
  if (!banner) info->SetAlignment(engine::TextAnchor::UpperLeft);
  item->nameText = title->SelfRef<engine::Text>();
  item->descripText = info->SelfRef<engine::Text>();

  if (!banner) {
    auto* get = UIStyle::MakeButton(card, "installBtn", "Get", UIStyle::ButtonKind::Gold, {116, 72});
    UIStyle::At(get->gameObject(), {1.0f, 0.5f}, {116, 72}, {-88, 0});
    UIStyle::Wire(get, ref, &AdItem::LinkToAppStore);
  }
  return item;
}

}  // namespace tempodash
