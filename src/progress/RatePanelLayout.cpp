// The rate and exit dialog's template: a title, the rate layout (a question
// and a star row), the exit layouts (a farewell, or a last question with its
// own star row) and the quit, decline and close controls.
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/RatePanel.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using Kind = UIStyle::ButtonKind;

namespace {
// An invisible layer that fills its parent, so the layouts share one origin and a whole layout is
// switched by activating its node.
GameObject* Node(GameObject* parent, const std::string& name) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Stretch();
  return o;
}

// Five tappable stars "Button1" ... "Button5" in a row at height `y`.
void StarRow(GameObject* node, engine::Ref<RatePanel> panel, float y) {
  // Counts from 1 because UseStarsOf finds the stars by these names, and the same number is passed
  // to StarTouch as the rating.
  for (int i = 1; i <= 5; ++i) {
    auto* o = GameObject::Create("Button" + std::to_string(i), node);
    // Centres run from -200 to 200 in steps of 100; with stars 88 wide, neighbours are 12 apart.
    const float x = -200.0f + 100.0f * static_cast<float>(i - 1);
    o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {88, 88}, {x, y});
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite(UIStyle::kStarDimSprite);
    // SetStar swaps only the sprite, so this tint holds for dim and lit stars alike.
    image->SetColor(UIStyle::kGold);
    auto* button = o->AddComponent<engine::Button>();
    // The number is captured by value, so each button keeps its own rating after the loop has
    // moved on.
    UIStyle::Wire(button, panel, [i](RatePanel& p) { p.StarTouch(i); });
  }
}
}  // namespace

void RatePanel::RegisterTemplate() {
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    UIStyle::Dim(&root, "Dim");
    auto* body = UIStyle::Dialog(&root, "bg", {600, 620});
    GameObject* b = body->gameObject();
    auto* panel = root.AddComponent<RatePanel>();
    // Taken before the rows and buttons are built, since their handlers reach the panel through
    // it.
    auto ref = panel->SelfRef<RatePanel>();
    // The order matters: SetStar reads index 0 for a dim star and index 1 for a lit one.
    panel->starsSp = {UIStyle::kStarDimSprite, UIStyle::kStarSprite};

    panel->titleText = UIStyle::Heading(b, "titleText", "Rate", {440, 70}, {0, 240})->SelfRef<engine::Text>();
    auto* close = UIStyle::CloseButton(b, "closeBtn", {238, 240});
    UIStyle::Wire(close, ref, [](RatePanel& p) { p.CloseClick(); });
    // SetIsExit shows this control only in the exit dialog; the rate prompt is left by a star or
    // by "Not now".
    panel->closeBtn = close->gameObject()->SelfRef();

    // This and the two exit layouts are left active here; SetIsExit is what leaves exactly one of
    // the three showing.
    GameObject* rate = Node(b, "rateNode");
    UIStyle::Label(rate, "question", "Enjoying the ride?", {520, 50}, {0, 140}, UIStyle::kTitleSize, FontStyle::Bold);
    UIStyle::Label(rate, "hint", "Tap a star to tell us how we did.", {520, 40}, {0, 88}, UIStyle::kSmallSize,
                   FontStyle::Regular, UIStyle::kTextMuted);
    StarRow(rate, ref, -20);
    panel->rateNode = rate->SelfRef();

    GameObject* ad = Node(b, "adNode");
    UIStyle::Label(ad, "farewell", "Leaving already?", {520, 50}, {0, 110}, UIStyle::kTitleSize, FontStyle::Bold);
    UIStyle::Label(ad, "hint", "Your progress is saved.", {520, 40}, {0, 50}, UIStyle::kSmallSize, FontStyle::Regular,
                   UIStyle::kTextMuted);
    for (int i = 0; i < 3; ++i) {
      auto* note = GameObject::Create("note" + std::to_string(i), ad);
      // Three dots at -90, 0 and 90 with the middle one pink; they are decoration and take no
      // taps.
      const float x = -90.0f + 90.0f * static_cast<float>(i);
      note->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {54, 54}, {x, -40});
      auto* image = note->AddComponent<engine::Image>();
      image->SetSprite(UIStyle::kCircleSprite);
      image->SetColor(i == 1 ? UIStyle::kPink : UIStyle::kTeal);
      image->SetRaycastTarget(false);
    }
    panel->adNode = ad->SelfRef();

    GameObject* adExit = Node(b, "adExitNode");
    UIStyle::Label(adExit, "question", "Before you go...", {520, 50}, {0, 140}, UIStyle::kTitleSize, FontStyle::Bold);
    UIStyle::Label(adExit, "hint", "How was your ride? Tap a star.", {520, 40}, {0, 88}, UIStyle::kSmallSize,
                   FontStyle::Regular, UIStyle::kTextMuted);
    // Uses the same star names as the row in rateNode, so the star methods serve either row once
    // UseStarsOf has picked the node.
    StarRow(adExit, ref, -20);
    panel->adExitNode = adExit->SelfRef();

    // Shares its position with "Not now" below, which works because SetIsExit shows at most one of
    // them at a time.
    auto* exit =
        UIStyle::MakeButton(b, "exitText", "Exit game", Kind::Danger, {360, UIStyle::kButtonHeight}, {0, -200});
    UIStyle::Wire(exit, ref, [](RatePanel& p) { p.Exit(); });
    panel->exitText = exit->gameObject()->SelfRef();
    auto* decline = UIStyle::MakeButton(b, "notText", "Not now", Kind::Link, {300, 70}, {0, -200});
    // The delayed step in SetIsExit looks for this group and sets its alpha to 1 when it brings
    // the control in.
    decline->gameObject()->AddComponent<engine::CanvasGroup>();
    UIStyle::Wire(decline, ref, [](RatePanel& p) { p.NoNowClick(); });
    decline->gameObject()->SetActive(false);
    panel->notText = decline->gameObject()->SelfRef();

    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
