/*
 * Builds the ad card as a widget tree on its own canvas and repaints it from the elapsed time it
 * is given. Open creates the root, stores the ad's settings, builds the widgets and paints the
 * first state. From then on the owner passes in the time, as the card keeps no clock. A tap on the
 * close button only runs onClose, so the owner decides when Close removes the card.
 */
#include "platform/DesktopAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;

namespace {
// Whole seconds left, counted up (a hair over a whole second from frame steps still reads as that second).
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(std::max(s - 0.001f, 0.0f)))) + " s"; }
}  // namespace

// The order matters: Build reads kind_ to choose the title, and SetElapsed writes through the
// references that Build fills in.
DesktopAdOverlay* DesktopAdOverlay::Open(Kind kind, float seconds, float closableAfter) {
  GameObject* root = GameObject::Create(kObjectName);
  // Keeps the card alive if the scene changes while the ad is still playing.
  engine::Engine::Instance()->Scenes().DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution(UIStyle::kReferenceResolution);
  canvas->SetExpand(true);
  canvas->SetSortingOrder(kSortingOrder);
  engine::EventSystem::Get();
  auto* overlay = root->AddComponent<DesktopAdOverlay>();
  overlay->kind_ = kind;
  overlay->seconds_ = seconds;
  overlay->closableAfter_ = closableAfter;
  overlay->Build();
  overlay->SetElapsed(0.0f);
  return overlay;
}

void DesktopAdOverlay::Build() {
  UIStyle::RegisterSprites();
  GameObject& root = *gameObject();
  UIStyle::PanelRoot(root);
  // The backdrop takes every touch: the game below waits for the ad.
  UIStyle::Dim(&root, "Dim", {0.0f, 0.0f, 0.03f, 0.82f});
  GameObject* card = UIStyle::Dialog(&root, "Card", {600, 600})->gameObject();

  auto* badge = UIStyle::Panel(card, "Badge", {210, 46}, {0, 218}, UIStyle::kGold);
  badge->SetSprite(UIStyle::kPillSprite);
  UIStyle::Label(badge->gameObject(), "Text", "SPONSORED", {200, 40}, {0, 0}, UIStyle::kSmallSize,
                 engine::FontStyle::Bold, UIStyle::kPanel);
  const bool rewarded = kind_ == Kind::RewardedVideo;
  UIStyle::Heading(card, "Title", rewarded ? "Sponsored video" : "Sponsored ad", {540, 64}, {0, 146});

  // The "screen" the video plays on: its countdown in large type.
  GameObject* screen = UIStyle::Panel(card, "Screen", {520, 200}, {0, -10}, UIStyle::kPanelInner)->gameObject();
  GameObject* play = UIStyle::Picture(screen, "Play", UIStyle::kCircleSprite, {84, 84}, {-150, 0}, UIStyle::kTeal)
                         ->gameObject();
  UIStyle::Label(play, "Text", "\u25b6", {84, 84}, {4, 0}, 40, engine::FontStyle::Bold, UIStyle::kPanel);
  // The widgets that change are held as references and checked on each use, so SetElapsed skips
  // one that no longer exists.
  countdown_ = UIStyle::Label(screen, "Countdown", "", {300, 90}, {60, 0}, 72, engine::FontStyle::Bold,
                              UIStyle::kText)->SelfRef<engine::Text>();

  auto* track = UIStyle::Panel(card, "Progress", {520, 16}, {0, -146}, UIStyle::kSecondary);
  track->SetSprite(UIStyle::kPillSprite);
  // The fill is as large as its track and is cut horizontally by the fill amount: 3 s into a 6 s
  // ad gives 0.5, so 260 of the 520 units show.
  auto* fill = UIStyle::Panel(track->gameObject(), "Fill", {520, 16}, {0, 0}, UIStyle::kTeal);
  fill->SetSprite(UIStyle::kPillSprite);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  progress_ = fill->SelfRef<engine::Image>();

  status_ = UIStyle::Label(card, "Status", "", {560, 80}, {0, -214}, UIStyle::kSmallSize, engine::FontStyle::Regular,
                           UIStyle::kTextMuted)->SelfRef<engine::Text>();

  engine::Button* close = UIStyle::CloseButton(card, "closeBtn", {250, 250});
  UIStyle::Wire(close, SelfRef<DesktopAdOverlay>(), [](DesktopAdOverlay& o) {
    // onClose is empty until the owner sets it after Open, and again once Close has run; a tap at
    // such a time does nothing.
    if (o.onClose) o.onClose();
  });
  closeBtn_ = close->gameObject()->SelfRef();
}

void DesktopAdOverlay::SetElapsed(float elapsed) {
  // The card can stay open past the ad's length, so the end is a state that lasts and the
  // countdown rests at "0 s".
  const bool ended = elapsed >= seconds_;
  if (auto* t = countdown_.Get()) t->SetText(ended ? "0 s" : Seconds(seconds_ - elapsed));
  // An ad without length counts as fully played, which also avoids dividing by zero.
  if (auto* p = progress_.Get()) p->SetFillAmount(seconds_ > 0.0f ? elapsed / seconds_ : 1.0f);
  std::string status;
  if (kind_ == Kind::RewardedVideo) {
    status = ended ? "Reward earned! Close the video to collect it." : "Watch to the end to earn your reward.";
  } else {
    status = elapsed >= closableAfter_ ? "You can close this ad now." : "You can close this ad in " + Seconds(closableAfter_ - elapsed) + ".";
  }
  if (auto* s = status_.Get()) {
    s->SetText(status);
    s->SetColor(ended && kind_ == Kind::RewardedVideo ? UIStyle::kGold : UIStyle::kTextMuted);
  }
  // closableAfter_ matters only for an interstitial; a rewarded video shows the button from the
  // first paint.
  if (GameObject* c = closeBtn_.Get()) c->SetActive(kind_ == Kind::RewardedVideo || elapsed >= closableAfter_);
}

void DesktopAdOverlay::Close() {
  // Dropping the handler first means that no later tap can reach an owner that may be gone by
  // then.
  onClose = nullptr;
  GameObject::Destroy(gameObject());
}

}  // namespace tempodash
