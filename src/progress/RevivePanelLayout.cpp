// The revive panel's template: a dialog with the countdown ring, the offer
// (free on the first run, a video after that), give-up and replay.
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/RevivePanel.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using Kind = UIStyle::ButtonKind;

namespace {
// The disc is centred on its parent; a caller that wants it elsewhere moves it afterwards, as the
// coin counter's icon does.
engine::Image* Disc(GameObject* parent, const std::string& name, float size, const glm::vec4& color) {
  return UIStyle::Picture(parent, name, UIStyle::kCircleSprite, {size, size}, {0, 0}, color);
}
}  // namespace

// The builder adds the panel component before the parts, so the buttons can be wired to it as they
// are made. Each part the panel drives at run time is stored in one of its Ref fields; the rest is
// fixed decoration.
void RevivePanel::RegisterTemplate() {
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<RevivePanel>();
    auto ref = panel->SelfRef<RevivePanel>();
    // A tap anywhere on the panel but its buttons hurries the countdown.
    auto* dim = UIStyle::Dim(&root, "Dim");
    auto* touch = dim->gameObject()->AddComponent<engine::Button>();
    UIStyle::Wire(touch, ref, &RevivePanel::TouchClick);
    auto* body = UIStyle::Dialog(&root, "bg", {600, 820});
    GameObject* b = body->gameObject();
    // The dialog is a sibling of the dim, not its child, so a tap that lands on it needs a button
    // of its own to reach TouchClick.
    auto* bodyTouch = b->AddComponent<engine::Button>();
    UIStyle::Wire(bodyTouch, ref, &RevivePanel::TouchClick);

    UIStyle::Heading(b, "Title", "Continue?", {520, 70}, {0, 330});
    auto* coins = UIStyle::Panel(b, "coinObj", {180, 52}, {190, 258}, UIStyle::kPanelInner);
    coins->SetSprite(UIStyle::kPillSprite);
    // The counter is display only; as no raycast target it takes no taps that should hurry the
    // countdown.
    coins->SetRaycastTarget(false);
    auto* icon = Disc(coins->gameObject(), "icon", 30, UIStyle::kGold);
    engine::RectTransform::Of(icon->gameObject())->SetAnchoredPosition({-62, 0});
    panel->coinText = UIStyle::Label(coins->gameObject(), "coinText", "0", {120, 44}, {16, 0}, UIStyle::kSmallSize,
                                     FontStyle::Bold, UIStyle::kGold)
                          ->SelfRef<engine::Text>();

    // The ring: a dim track, the remaining time as a radial fill, the seconds inside.
    GameObject* ring = GameObject::Create("ring", b);
    // The ring's children are made from back to front: track, fill, hole, seconds. Changing that
    // order would put the hole or the fill over the number.
    ring->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {260, 260}, {0, 70});
    Disc(ring, "track", 260, UIStyle::kPanelInner);
    auto* fill = Disc(ring, "fillImage", 260, UIStyle::kTeal);
    // The fill amount only shows on an image of the Filled type; a plain one would stay a full
    // disc.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(2);
    fill->SetFillClockwise(true);
    panel->fillImage = fill->gameObject()->SelfRef();
    // The hole is opaque (the dialog's colour as it shows over the dim), so no fill shows through it.
    const glm::vec3 under = glm::vec3(UIStyle::kDim) * UIStyle::kDim.a;
    // This is ordinary alpha blending worked out by hand: the panel's colour by its alpha, plus
    // the dim's share for the rest. With a panel alpha of 0.9 it would be nine tenths panel and
    // one tenth dim. The dim itself is weighted by its own alpha, as if over black.
    const glm::vec3 hole = glm::vec3(UIStyle::kPanel) * UIStyle::kPanel.a + under * (1.0f - UIStyle::kPanel.a);
    // At 210 inside a disc of 260 the hole leaves a band 25 units wide.
    Disc(ring, "hole", 210, glm::vec4(hole, 1.0f));
    panel->timeText = UIStyle::Label(ring, "timeText", "5", {200, 120}, {0, 0}, 96, FontStyle::Bold, UIStyle::kText)
                          ->SelfRef<engine::Text>();
    auto* hint = UIStyle::Label(b, "againlText", "Tap to hurry", {520, 40}, {0, -82}, UIStyle::kSmallSize,
                                FontStyle::Regular, UIStyle::kTextMuted);
    panel->againlText = hint->gameObject()->SelfRef();

    auto* video = UIStyle::MakeButton(b, "videoBtn", "Revive  \u25b6 Video", Kind::Gold, {440, UIStyle::kButtonHeight},
                                      {0, -168});
    UIStyle::Wire(video, ref, &RevivePanel::VideoBtnClic);
    panel->videoBtn = video->gameObject()->SelfRef();
    // This button has the same place and size as videoBtn, so only one of the two may be active at
    // a time.
    auto* coin = UIStyle::MakeButton(b, "coinBtn", "Free", Kind::Primary, {440, UIStyle::kButtonHeight}, {0, -168});
    UIStyle::Wire(coin, ref, &RevivePanel::CoinBtnClick);
    panel->coinBtn = coin->gameObject()->SelfRef();
    // The label is looked up by name with no null check, so MakeButton must give the button a
    // child "Text" that carries a Text component.
    panel->revivecoinText =
        coin->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SelfRef<engine::Text>();

    auto* close = UIStyle::MakeButton(b, "closeBtn", "No thanks", Kind::Secondary, {300, 76}, {0, -272});
    UIStyle::Wire(close, ref, &RevivePanel::CancelClick);
    close->gameObject()->SetActive(false);
    panel->closeBtn = close->gameObject()->SelfRef();
    // Unlike the other three buttons, this one is not stored in a panel field.
    UIStyle::Wire(UIStyle::MakeButton(b, "againBtn", "Restart song", Kind::Link, {300, 56}, {0, -352}), ref,
                  &RevivePanel::GameAgain);

    // The form is the dialog alone, while the canvas group sits on the root and so covers the dim
    // as well.
    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
