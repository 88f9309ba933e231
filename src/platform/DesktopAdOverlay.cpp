/*
 * Builds the sponsored card from engine UI objects and redraws its texts, bar and close button
 * from one number, the seconds played. Open stores the kind and timings before it calls Build,
 * which picks the title by kind, and calls SetElapsed last, since that writes through the
 * references Build fills. Nothing here advances time: the caller passes it in through SetElapsed.
 * A tap on the close button only runs onClose, and the card stays up until Close is called.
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

namespace tempodash {

using engine::GameObject;

namespace {
// Whole seconds left, counted up (a hair over a whole second from frame steps still reads as that second).
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(std::max(s - 0.001f, 0.0f)))) + " s"; }
}  // namespace

namespace {
// The stand-in card keeps a plain look of its own, flat boxes and type, so
// that the platform layer owes nothing to the game's panel style.
constexpr glm::vec2 kReferenceResolution{720.0f, 1280.0f};
// An alpha of 0.82 lets 18% of the scene show through, so the game stays visible but dimmed.
constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.03f, 0.82f};
constexpr glm::vec4 kCard{0.075f, 0.085f, 0.16f, 1.0f};
constexpr glm::vec4 kScreen{0.13f, 0.15f, 0.26f, 1.0f};
constexpr glm::vec4 kTrack{0.27f, 0.30f, 0.45f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kMuted{0.72f, 0.76f, 0.88f, 1.0f};
constexpr int kSmallType = 24;

// Sizes and positions are in canvas units, with the position measured from the parent's centre.
// The image is returned so that callers can restyle it or reach its object to nest more boxes.
engine::Image* Box(GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 pos, glm::vec4 colour) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size, pos);
  auto* image = o->AddComponent<engine::Image>();
  image->SetColor(colour);
  return image;
}

engine::Text* Type(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 size, glm::vec2 pos,
                   int fontSize, engine::FontStyle style, glm::vec4 colour) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size, pos);
  auto* t = o->AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetFontStyle(style);
  t->SetColor(colour);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  return t;
}
}  // namespace

DesktopAdOverlay* DesktopAdOverlay::Open(Kind kind, float seconds, float closableAfter) {
  GameObject* root = GameObject::Create(kObjectName);
  // The card outlives a scene change, so an ad that spans one keeps its display until Close
  // removes it.
  engine::Engine::Instance()->Scenes().DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution(kReferenceResolution);
  canvas->SetExpand(true);
  canvas->SetSortingOrder(kSortingOrder);
  engine::EventSystem::Get();
  auto* overlay = root->AddComponent<DesktopAdOverlay>();
  overlay->kind_ = kind;
  overlay->seconds_ = seconds;
  overlay->closableAfter_ = closableAfter;
  overlay->Build();
  // Draws the opening state, so the card does not appear with the empty texts Build gives it.
  overlay->SetElapsed(0.0f);
  return overlay;
}

void DesktopAdOverlay::Build() {
  GameObject& root = *gameObject();
  // Reuses the root's rect if it already has one and adds one only when none is found.
  auto* rootRect = root.GetComponent<engine::RectTransform>();
  if (!rootRect) rootRect = root.AddComponent<engine::RectTransform>();
  rootRect->Stretch();
  // The backdrop takes every touch: the game below waits for the ad.
  auto* dim = GameObject::Create("Dim", &root);
  dim->AddComponent<engine::RectTransform>()->Stretch();
  dim->AddComponent<engine::Image>()->SetColor(kBackdrop);
  GameObject* card = Box(&root, "Card", {600, 600}, {0, 0}, kCard)->gameObject();

  auto* badge = Box(card, "Badge", {210, 46}, {0, 218}, kBadge);
  Type(badge->gameObject(), "Text", "SPONSORED", {200, 40}, {0, 0}, kSmallType, engine::FontStyle::Bold, kCard);
  const bool rewarded = kind_ == Kind::RewardedVideo;
  Type(card, "Title", rewarded ? "Sponsored video" : "Sponsored ad", {540, 64}, {0, 146}, 48, engine::FontStyle::Bold,
       kWhite);

  // The "screen" the video plays on: its countdown in large type.
  GameObject* screen = Box(card, "Screen", {520, 200}, {0, -10}, kScreen)->gameObject();
  auto* play = Box(screen, "Play", {84, 84}, {-150, 0}, kBar);
  // The play mark is only a picture, so it is kept from taking touches.
  play->SetRaycastTarget(false);
  Type(play->gameObject(), "Text", "\u25b6", {84, 84}, {4, 0}, 40, engine::FontStyle::Bold, kCard);
  countdown_ =
      Type(screen, "Countdown", "", {300, 90}, {60, 0}, 72, engine::FontStyle::Bold, kWhite)->SelfRef<engine::Text>();

  auto* track = Box(card, "Progress", {520, 16}, {0, -146}, kTrack);
  // The fill is as large as the track and is revealed from its fill amount: at 0.25, 130 of its
  // 520 units show.
  auto* fill = Box(track->gameObject(), "Fill", {520, 16}, {0, 0}, kBar);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  progress_ = fill->SelfRef<engine::Image>();

  status_ = Type(card, "Status", "", {560, 80}, {0, -214}, kSmallType, engine::FontStyle::Regular, kMuted)
                ->SelfRef<engine::Text>();

  // Centred at 250 with a half size of 38, the button reaches 288, which leaves 12 units to the
  // card's edge at 300.
  auto* closeBody = Box(card, "closeBtn", {76, 76}, {250, 250}, kTrack);
  auto* close = closeBody->gameObject()->AddComponent<engine::Button>();
  close->SetTargetGraphic(closeBody);
  Type(closeBody->gameObject(), "Text", "\u00d7", {52, 68}, {0, 0}, 44, engine::FontStyle::Bold, kWhite);
  // The handler holds a reference it looks up at each tap, not a bare pointer, so a tap after the
  // overlay is gone finds null and does nothing.
  engine::Ref<DesktopAdOverlay> self = SelfRef<DesktopAdOverlay>();
  close->onClick.Connect([self] {
    if (DesktopAdOverlay* o = self.Get(); o && o->onClose) o->onClose();
  });
  closeBtn_ = close->gameObject()->SelfRef();
}

// Can be called with any elapsed time, as each call works everything out afresh. For a 5-second
// interstitial closable after 3, an elapsed 1.2 gives a countdown of "4 s", a bar at 0.24, "You
// can close this ad in 2 s." and no button; at 3 the button appears.
void DesktopAdOverlay::SetElapsed(float elapsed) {
  const bool ended = elapsed >= seconds_;
  if (auto* t = countdown_.Get()) t->SetText(ended ? "0 s" : Seconds(seconds_ - elapsed));
  // An ad of no length shows a full bar, which avoids dividing by zero.
  if (auto* p = progress_.Get()) p->SetFillAmount(seconds_ > 0.0f ? elapsed / seconds_ : 1.0f);
  std::string status;
  if (kind_ == Kind::RewardedVideo) {
    status = ended ? "Reward earned! Close the video to collect it." : "Watch to the end to earn your reward.";
  } else {
    status = elapsed >= closableAfter_ ? "You can close this ad now."
                                       : "You can close this ad in " + Seconds(closableAfter_ - elapsed) + ".";
  }
  if (auto* s = status_.Get()) {
    s->SetText(status);
    // The badge colour marks the earned reward only; an interstitial that has ended stays muted.
    s->SetColor(ended && kind_ == Kind::RewardedVideo ? kBadge : kMuted);
  }
  if (GameObject* c = closeBtn_.Get()) c->SetActive(kind_ == Kind::RewardedVideo || elapsed >= closableAfter_);
}

void DesktopAdOverlay::Close() {
  // Cleared before the object is destroyed, so a tap that still reaches the button runs nothing.
  onClose = nullptr;
  GameObject::Destroy(gameObject());
}

}  // namespace tempodash
