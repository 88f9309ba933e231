// The daily gift's template: a dialog with a wrapped gift box that bobs while
// it waits and throws its lid open, the amount, the video offer and the plain
// collect control that appears after a second.
#include <glm/gtc/quaternion.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "progress/DailyPanel.h"
#include "progress/RewardArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using engine::Tweens;
using Kind = UIStyle::ButtonKind;

namespace {
// A coloured, non-clickable piece of the drawing; raycasts are off so that decoration does not
// catch taps meant for the controls.
engine::Image* Part(GameObject* parent, const std::string& name, const glm::vec2& size, const glm::vec2& pos,
                    const glm::vec4& color) {
  auto* image = UIStyle::Panel(parent, name, size, pos, color);
  image->SetRaycastTarget(false);
  return image;
}

// A pink box with a gold ribbon; its lid is a child of its own so it can fly off.
GameObject* GiftBox(GameObject* parent) {
  const glm::vec4 ribbon = UIStyle::kGold;
  GameObject* box = GameObject::Create("box", parent);
  box->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {240, 240}, {0, 40});
  // The base is 150 high and centred at -40, so its top edge is at 35; the lid, 56 high at 58,
  // starts at 30. The overlap of 5 units hides the seam.
  GameObject* base = Part(box, "base", {200, 150}, {0, -40}, UIStyle::kPink)->gameObject();
  Part(base, "ribbon", {36, 150}, {0, 0}, ribbon);
  GameObject* lid = Part(box, "lid", {232, 56}, {0, 58}, {0.86f, 0.24f, 0.5f, 1.0f})->gameObject();
  Part(lid, "ribbon", {36, 56}, {0, 0}, ribbon);
  auto* bowL = Part(lid, "bowL", {60, 40}, {-30, 42}, ribbon);
  bowL->SetSprite(UIStyle::kCircleSprite);
  auto* bowR = Part(lid, "bowR", {60, 40}, {30, 42}, ribbon);
  bowR->SetSprite(UIStyle::kCircleSprite);

  auto* anim = box->AddComponent<engine::UIAnimator>();
  // The animator's callbacks keep handles and look the objects up on each run, so a box or lid
  // that is gone ends the callback early.
  auto boxRef = box->SelfRef();
  auto lidRef = lid->SelfRef();
  // Also the reset after an opening, which leaves the lid up and tilted. The tweens are stopped
  // before the values are set, since a running one would overwrite them. The lid's y of 58 must
  // match the position it is built at.
  anim->AddState("idle", 1.2f, [boxRef, lidRef] {
    GameObject* b = boxRef.Get();
    GameObject* l = lidRef.Get();
    if (!b || !l) return;
    Tweens::Kill(&b->transform());
    Tweens::Kill(&l->transform());
    l->transform().SetLocalPosition({0.0f, 58.0f, 0.0f});
    l->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    b->transform().SetLocalScale(glm::vec3(1.0f));
    // Two loops of 0.6 s, out and back, fill the state's 1.2 s exactly, so the bob ends at scale 1
    // where the next round begins.
    Tweens::Scale(b->transform(), 1.05f, 0.6f).SetLoops(2, engine::LoopType::Yoyo);
  });
  // Idle repeats by playing itself again at its end; leaving for another state breaks the cycle.
  anim->OnStateEnd("idle", [boxRef] {
    if (GameObject* b = boxRef.Get())
      if (auto* a = b->GetComponent<engine::UIAnimator>()) a->Play("idle");
  });
  anim->AddState("open", 0.6f, [boxRef, lidRef] {
    GameObject* b = boxRef.Get();
    GameObject* l = lidRef.Get();
    if (!b || !l) return;
    // Stops the idle bob in mid-swing and returns to scale 1, so the pop starts from the same size
    // whenever the player taps.
    Tweens::Kill(&b->transform());
    b->transform().SetLocalScale(glm::vec3(1.0f));
    Tweens::Scale(b->transform(), 1.15f, 0.2f).SetEase(engine::Ease::OutBack).SetLoops(2, engine::LoopType::Yoyo);
    // The lid takes 0.4 s, as does the box's pop of two 0.2 s loops, so both finish within the
    // state's 0.6 s. Nothing here puts the lid back; RefreshUI does that by playing idle.
    Tweens::LocalMove(l->transform(), {-40.0f, 150.0f, 0.0f}, 0.4f).SetEase(engine::Ease::OutQuad);
    Tweens::LocalRotate(l->transform(), glm::vec3(0.0f, 0.0f, 24.0f), 0.4f).SetEase(engine::Ease::OutQuad);
  });
  // Openbox fires this trigger by the same constant, so the name has one source.
  anim->AddTrigger(DailyPanel::kOpenTrigger, "open");
  return box;
}
}  // namespace

// Builds the dialog and fills in the handles that DailyPanel's methods use. The parts the panel
// switches or rewrites are stored; plain decoration is not.
void DailyPanel::RegisterTemplate() {
  RewardArt::RegisterCoinTemplate();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<DailyPanel>();
    auto ref = panel->SelfRef<DailyPanel>();
    UIStyle::Dim(&root, "Dim");
    GameObject* b = UIStyle::Dialog(&root, "bg", {600, 800})->gameObject();

    UIStyle::Heading(b, "Title", "Daily Gift", {520, 70}, {0, 328});
    UIStyle::Label(b, "subtitle", "A present for coming back today", {520, 40}, {0, 272}, UIStyle::kSmallSize,
                   FontStyle::Regular, UIStyle::kTextMuted);
    auto* counter = RewardArt::CoinPill(b, "coinObj", {180, 206});
    panel->counterText = counter->SelfRef<engine::Text>();
    // The pill, not its text, is where the coins land.
    panel->coinObj = counter->gameObject()->parent()->SelfRef();

    // Created before the box and centred on the same point, so the box is drawn over it.
    auto* glow = Part(b, "glow", {330, 330}, {0, 40}, {UIStyle::kGold.r, UIStyle::kGold.g, UIStyle::kGold.b, 0.12f});
    glow->SetSprite(UIStyle::kCircleSprite);
    panel->box = GiftBox(b)->SelfRef();

    // The amount: a coin and "+100" (or what was taken).
    GameObject* amount = GameObject::Create("amount", b);
    amount->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {260, 70}, {0, -148});
    panel->coinIcon = RewardArt::CashStack(amount, "coinIcon", 64, {-84, 0})->SelfRef();
    // The text is a first value only: RefreshUI sets it from GetCoin, and Openbox replaces it with
    // the amount taken.
    panel->coinText = UIStyle::Label(amount, "coinText", "+100", {170, 64}, {50, 0}, UIStyle::kHeadingSize,
                                     FontStyle::Bold, UIStyle::kGold, engine::TextAnchor::MiddleLeft)
                          ->SelfRef<engine::Text>();

    // The 300 here and the 100 on the plain button below are written out, so they must be changed
    // together with kVideoCoin and GetCoin.
    auto* video = UIStyle::MakeButton(b, "videoBtn", "Get 300  \u25b6 Video", Kind::Gold, {460, UIStyle::kButtonHeight},
                                      {0, -252});
    UIStyle::Wire(video, ref, &DailyPanel::VideoBtnClic);
    panel->videoBtn = video->gameObject()->SelfRef();
    auto* plain = UIStyle::MakeButton(b, "cancelText", "Just take 100", Kind::Link, {320, 56}, {0, -340});
    UIStyle::Wire(plain, ref, &DailyPanel::CancelClick);
    // Starts hidden, and ObjVisible reveals it one second after each opening.
    plain->gameObject()->SetActive(false);
    panel->cancelText = plain->gameObject()->SelfRef();

    // A way out that takes nothing: the day stays open for the next visit.
    UIStyle::Wire(UIStyle::CloseButton(b, "closeBtn", {252, 352}), ref, &DailyPanel::CloseClick);

    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
