// The chest prize's template: a dialog with the prize's title, a stage that
// shows the car, the paint or the cash, the video button that takes the prize
// and the way to leave without it.
#include <string>

#include "core/GameConfig.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/ChestRewards.h"
#include "progress/RewardArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using Kind = UIStyle::ButtonKind;

// Builds the object tree once per use of the template and stores handles to the parts the panel
// changes later. The three titles, the three stage pictures and the coin pill are all created
// here, and choosing between them is left to the panel's own code.
void ChestRewards::RegisterTemplate() {
  RewardArt::RegisterCoinTemplate();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<ChestRewards>();
    // The buttons are wired through this handle, not through a raw pointer to the panel.
    auto ref = panel->SelfRef<ChestRewards>();
    UIStyle::Dim(&root, "Dim");
    GameObject* b = UIStyle::Dialog(&root, "bg", {600, 780})->gameObject();

    // The order must follow the numbers of ChestRewardsType: Car 0, Paint 1, Cash 2. A title moved
    // here without the enum would announce the wrong prize.
    const char* titles[3] = {"New Car!", "New Paint!", "Bonus Cash!"};
    const char* names[3] = {"carTitle", "paintTitle", "cashTitle"};
    for (size_t i = 0; i < 3; ++i) {
      // All three headings share one position, so they would overlap if more than one were
      // visible.
      auto* t = UIStyle::Heading(b, names[i], titles[i], {520, 70}, {0, 318});
      t->SetColor(UIStyle::kGold);
      panel->title[i] = t->gameObject()->SelfRef();
    }
    UIStyle::Label(b, "subtitle", "From your chest", {520, 40}, {0, 262}, UIStyle::kSmallSize, FontStyle::Regular,
                   UIStyle::kTextMuted);
    auto* coins = RewardArt::CoinPill(b, "coinObj", {180, 196});
    panel->coinText = coins->SelfRef<engine::Text>();
    // CoinPill returns the text inside the pill; its parent is the pill itself.
    panel->coinObj = coins->gameObject()->parent()->SelfRef();

    // The stage: a lit disc behind whichever prize was drawn.
    auto* stage = UIStyle::Panel(b, "stage", {500, 330}, {0, 6}, UIStyle::kPanelInner);
    stage->SetRaycastTarget(false);
    GameObject* s = stage->gameObject();
    auto* glow =
        UIStyle::Panel(s, "glow", {280, 280}, {0, 0}, {UIStyle::kTeal.r, UIStyle::kTeal.g, UIStyle::kTeal.b, 0.16f});
    glow->SetSprite(UIStyle::kCircleSprite);
    glow->SetRaycastTarget(false);

    GameObject* car = RewardArt::CarIcon(s, "carImage", {360, 180}, {0, -6});
    panel->carImage = car->SelfRef();
    // carIcon holds 11 entries, so CarThemeIds must not grow beyond that without it. The order
    // matters to CarIconIndex: car 4 reads entry 3 and car 6 reads entry 4, as car 5 has no entry.
    for (size_t i = 0; i < GameConfig::CarThemeIds.size(); ++i) panel->carIcon[i] = GameConfig::CarThemeIds[i];

    auto* swatch = UIStyle::Panel(s, "paintImage", {140, 140}, {-135, 30}, UIStyle::kGold);
    swatch->SetSprite(UIStyle::kCircleSprite);
    swatch->SetRaycastTarget(false);
    // The rim is a child of the swatch, so it moves and hides together with it.
    auto* swatchRim = UIStyle::Panel(swatch->gameObject(), "rim", {140, 140}, {0, 0}, UIStyle::kText);
    swatchRim->SetSprite(RewardArt::kRingSprite);
    swatchRim->SetRaycastTarget(false);
    // The first child shows the car the paint is for, already in the paint.
    GameObject* paintCar = RewardArt::CarIcon(swatch->gameObject(), "car", {270, 135}, {210, -50});
    // The rim was added first and would otherwise be child 0, the place where the car is expected.
    paintCar->SetSiblingIndex(0);
    panel->paintImage = swatch->gameObject()->SelfRef();
    // Both handles name the same swatch: hiding one hides the other.
    panel->paintIcon = swatch->gameObject()->SelfRef();

    panel->cashImage = RewardArt::CashStack(s, "cashImage", 220, {0, 0})->SelfRef();

    // Starts empty, because the prize is not known until one is drawn.
    panel->prizeText =
        UIStyle::Label(b, "prizeText", "", {520, 48}, {0, -190}, UIStyle::kTitleSize, FontStyle::Bold, UIStyle::kText)
            ->SelfRef<engine::Text>();
    auto* watch =
        UIStyle::MakeButton(b, "watchBtn", "Claim  \u25b6 Video", Kind::Gold, {440, UIStyle::kButtonHeight}, {0, -272});
    UIStyle::Wire(watch, ref, &ChestRewards::OnWatchBtnClick);
    UIStyle::Wire(UIStyle::MakeButton(b, "closeBtn", "No thanks", Kind::Link, {300, 56}, {0, -352}), ref,
                  &ChestRewards::CloseClick);

    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
