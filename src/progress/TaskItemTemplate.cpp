// The task row's template: icon on the left, text and progress bar in the
// middle, the reward and the collect button (or the done mark) on the right.
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/TaskItem.h"
#include "ui/ListArt.h"
#include "ui/SongListArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

namespace {
// The icon is centred at 70 and is 84 wide, so it ends at 112 and leaves 20 units before the text.
constexpr float kTextLeft = 132.0f;
constexpr float kRightSide = 180.0f;

// Spans the row's middle (between the icon and the right side), centred `y` above the row's middle.
void Middle(GameObject* o, float y, float height) {
  // The anchors span the whole row, so the size delta is the width to take away: 132 + 180 = 312.
  // Half the difference of the margins shifts the centre by -24. In a row 700 wide that gives a
  // strip of 388, from 132 to 520.
  auto* rt = RectTransform::Of(o);
  rt->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({-(kTextLeft + kRightSide), height});
  rt->SetAnchoredPosition({(kTextLeft - kRightSide) * 0.5f, y});
}

// Unlike UIStyle::Picture this sets no size or position, so every caller follows it with At or
// Stretch.
engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>();
  auto* image = o->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  return image;
}
}  // namespace

// A template that is already registered is kept. Otherwise the sprites are registered first, since
// the builder refers to them by name.
void TaskItem::RegisterTemplate() {
  if (engine::Templates::Exists(kTemplate)) return;
  ListArt::RegisterSprites();
  SongListArt::RegisterSprites();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    // The root may come with a RectTransform already, so one is added only if it is missing.
    auto* rt = root.GetComponent<RectTransform>();
    if (!rt) rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({0, kRowHeight});
    auto* item = root.AddComponent<TaskItem>();
    // ListArt::kTaskIcons needs at least as many entries as iconSp, in task type order, because
    // RefreshData picks by type.
    for (size_t i = 0; i < item->iconSp.size(); ++i) item->iconSp[i] = ListArt::kTaskIcons[i];
    item->btnSp = {UIStyle::kPillSprite, UIStyle::kPillSprite};
    // The order matters: RefreshData takes entry 1 for energy and entry 0 for any other reward.
    item->rewardSp = {SongListArt::kCoin, ListArt::kEnergy};
    item->progressSp = {UIStyle::kPillSprite, UIStyle::kPillSprite};

    auto* card = UIStyle::Panel(&root, "bg", {0, 0}, {0, 0}, UIStyle::kPanelInner);
    RectTransform::Of(card->gameObject())->Stretch(6);
    card->SetRaycastTarget(false);

    // A starting picture only; RefreshData replaces it when the task's type is in range.
    auto* kind = Picture(&root, "icon", ListArt::kTaskIcons[1]);
    UIStyle::At(kind->gameObject(), {0.0f, 0.5f}, {84, 84}, {70, 0});
    item->icon = kind->SelfRef<engine::Image>();

    auto* des = UIStyle::Label(&root, "desText", "", {100, 48}, {0, 0}, kTextSize, engine::FontStyle::Bold,
                               UIStyle::kText, engine::TextAnchor::MiddleLeft);
    // Without wrapping, the text stays on one line, and RefreshData can compare its preferred
    // width with the strip's width to choose a font size.
    des->SetHorizontalOverflow(engine::Text::HorizontalWrap::Overflow);
    Middle(des->gameObject(), 30, 48);
    des->SetRaycastTarget(false);
    item->desText = des->SelfRef<engine::Text>();

    // The bar: a dark track, the teal fill from the left, the count on top.
    auto* bar = UIStyle::Panel(&root, "progressBar", {0, 0}, {0, 0}, {0.05f, 0.06f, 0.12f, 1.0f});
    bar->SetSprite(UIStyle::kPillSprite);
    bar->SetRaycastTarget(false);
    Middle(bar->gameObject(), -30, 34);
    // The fill must stay a direct child of the bar, because RefreshData finds the bar as the
    // fill's parent when it shows or hides it.
    auto* fill = Picture(bar->gameObject(), "progress", UIStyle::kPillSprite);
    RectTransform::Of(fill->gameObject())->Stretch(4);
    fill->SetColor(UIStyle::kTeal);
    // RefreshData sets a fill amount, which has an effect only on a Filled image.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    item->progress = fill->SelfRef<engine::Image>();
    // As a child of the bar the count disappears with it, and being made after the fill it is
    // drawn on top.
    auto* count = UIStyle::Label(bar->gameObject(), "progressText", "", {300, 34}, {0, 0}, 22, engine::FontStyle::Bold,
                                 UIStyle::kText);
    RectTransform::Of(count->gameObject())->Stretch();
    count->SetRaycastTarget(false);
    item->progressText = count->SelfRef<engine::Text>();

    // Right side: the reward above, the collect button or the done mark below.
    auto* reward = Picture(&root, "rewardIcon", SongListArt::kCoin);
    // The size given here lasts until the first RefreshData, which sets the sprite's native size.
    UIStyle::At(reward->gameObject(), {1.0f, 0.5f}, {34, 34}, {-150, 34});
    item->rewardIcon = reward->SelfRef<engine::Image>();
    auto* value = UIStyle::Label(&root, "valueText", "", {110, 44}, {0, 0}, UIStyle::kBodySize, engine::FontStyle::Bold,
                                 UIStyle::kGold, engine::TextAnchor::MiddleLeft);
    UIStyle::At(value->gameObject(), {1.0f, 0.5f}, {110, 44}, {-70, 34});
    value->SetRaycastTarget(false);
    item->valueText = value->SelfRef<engine::Text>();

    auto* get = UIStyle::MakeButton(&root, "getBtn", "Claim", UIStyle::ButtonKind::Gold, {160, 66});
    // Button and done mark share this place and size, and RefreshData never shows both.
    UIStyle::At(get->gameObject(), {1.0f, 0.5f}, {160, 66}, {-110, -28});
    auto ref = item->SelfRef<TaskItem>();
    // The handler holds a Ref and checks it, so a click does nothing once the row is gone.
    get->onClick.Connect([ref] {
      if (TaskItem* i = ref.Get()) i->BtnGetClick();
    });
    // Like the done mark below, the button stays hidden until the row has a record to judge by.
    get->gameObject()->SetActive(false);
    item->getBtn = get->gameObject()->SelfRef();

    auto* done = GameObject::Create("compeletIcon", &root);
    UIStyle::At(done, {1.0f, 0.5f}, {160, 66}, {-110, -28});
    auto* tick = Picture(done, "tick", ListArt::kDone);
    UIStyle::At(tick->gameObject(), {0.0f, 0.5f}, {46, 46}, {28, 0});
    UIStyle::Label(done, "Text", "Done", {100, 44}, {30, 0}, UIStyle::kBodySize, engine::FontStyle::Bold,
                   UIStyle::kTeal, engine::TextAnchor::MiddleLeft)
        ->SetRaycastTarget(false);
    // RefreshData turns the mark on only for a daily task that has been collected.
    done->SetActive(false);
    item->compeletIcon = done->SelfRef();
  });
}

}  // namespace tempodash
