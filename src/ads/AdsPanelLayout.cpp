// The house-ad panel's widget tree, built in code: a black backdrop, the
// 720 x 1280 video frame (always whole on screen) with its corner controls and
// install banner, and the give-up dialog over everything.
#include <algorithm>
#include <cmath>
#include <memory>

#include "ads/AdsPanel.h"
#include "engine/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/Text.h"
#include "platform/VideoPlayer.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using Kind = UIStyle::ButtonKind;

// Makes the shared UI sprites and the badge known by name. A badge that is already registered ends
// the method early, so repeated calls do not draw it again.
void AdsPanel::RegisterSprites() {
  UIStyle::RegisterSprites();
  if (engine::Sprites::Exists(kBadgeSprite)) return;
  // The countdown badge: a dark glassy disc in a white ring, drawn as a
  // picture so that "opaque white" shows it as it is and "transparent white"
  // leaves the bare countdown.
  constexpr int n = 128;
  auto badge = std::make_shared<engine::Texture>();
  badge->width = badge->height = n;
  badge->pixels.assign(static_cast<size_t>(n * n * 4), 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Distance of the pixel's centre from the middle of the picture at (64, 64). The half-pixel
      // offsets keep the disc symmetrical: columns 63 and 64 lie equally far from the middle.
      const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f);
      // Both edges are ramps one pixel wide, which smooths them: opacity falls from 1 at radius 62
      // to 0 at 63, and the ring's white rises from 0 at radius 55 to 1 at 56.
      const float outer = std::clamp(n / 2.0f - 1.0f - d, 0.0f, 1.0f);
      const float ring = std::clamp(d - (n / 2.0f - 9.0f), 0.0f, 1.0f);
      const float shade = 1.0f - static_cast<float>(y) / n * 0.35f;
      const float r = 20 * shade, g = 24 * shade, b = 48 * shade;
      uint8_t* p = &badge->pixels[static_cast<size_t>((y * n + x) * 4)];
      // Blends the shaded dark blue towards white by `ring`, so the value stays between r and 255
      // and fits a byte. At x = y = 64, shade is 0.825 and ring 0, which gives 16, 19, 39 with
      // alpha 209.
      p[0] = static_cast<uint8_t>(r + (255 - r) * ring);
      p[1] = static_cast<uint8_t>(g + (255 - g) * ring);
      p[2] = static_cast<uint8_t>(b + (255 - b) * ring);
      p[3] = static_cast<uint8_t>(255.0f * outer * (0.82f + 0.18f * ring));
    }
  engine::Sprites::Register(engine::SpriteLoader::FromTexture(kBadgeSprite, std::move(badge)));
}

// The order counts: the badge sprite is registered before Build names it, the canvas is on the
// root before the widgets go under it, and the root is switched off last, once the whole tree
// stands.
AdsPanel* AdsPanel::Create() {
  RegisterSprites();
  engine::EventSystem::Get();
  GameObject* root = GameObject::Create(kObjectName);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution(UIStyle::kReferenceResolution);
  canvas->SetExpand(true);
  canvas->SetSortingOrder(kSortingOrder);
  UIStyle::PanelRoot(*root);
  auto* panel = root->AddComponent<AdsPanel>();
  panel->Build();
  engine::Engine::Instance()->Scenes().DontDestroyOnLoad(root);
  root->SetActive(false);
  return panel;
}

// Creates the widgets from back to front, so moving a block changes what covers what: backdrop,
// video, closing picture, banner and corner controls, then the dialog.
void AdsPanel::Build() {
  GameObject* root = gameObject();
  auto self = SelfRef<AdsPanel>();
  // Opaque: the screens below neither show through nor take touches.
  UIStyle::Dim(root, "Backdrop", {0.0f, 0.0f, 0.02f, 1.0f});

  GameObject* frame = GameObject::Create("Frame", root);
  // The frame has a fixed size and sits in the middle of the canvas. The controls below are
  // anchored to its corners and edges, so they stay with the video on a screen of another shape.
  frame->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, UIStyle::kReferenceResolution);

  GameObject* videoObject = GameObject::Create("videoImage", frame);
  videoObject->AddComponent<engine::RectTransform>()->Stretch();
  auto* videoImage = videoObject->AddComponent<engine::Image>();
  videoImage->SetPreserveAspect(true);
  // The video itself takes no touches; the closing picture and the banner stay touchable because
  // they carry the store buttons.
  videoImage->SetRaycastTarget(false);
  auto* player = videoObject->AddComponent<VideoPlayer>();
  player->SetTargetImage(videoImage);
  videoImage_ = videoImage->SelfRef<engine::Image>();
  video_ = player->SelfRef<VideoPlayer>();

  GameObject* end = GameObject::Create("endPic", frame);
  end->AddComponent<engine::RectTransform>()->Stretch();
  auto* endImage = end->AddComponent<engine::Image>();
  endImage->SetSprite(kEndPicture);
  endImage->SetPreserveAspect(true);
  UIStyle::Wire(end->AddComponent<engine::Button>(), self, &AdsPanel::LinkApp);
  endPic_ = end->SelfRef();

  GameObject* bannerObject = GameObject::Create("banner", frame);
  UIStyle::At(bannerObject, {0.5f, 0.0f}, {680, 150}, {0, 112});
  auto* bannerImage = bannerObject->AddComponent<engine::Image>();
  bannerImage->SetSprite(kBannerPicture);
  bannerImage->SetPreserveAspect(true);
  UIStyle::Wire(bannerObject->AddComponent<engine::Button>(), self, &AdsPanel::LinkApp);
  banner_ = bannerObject->SelfRef();

  auto* skip = UIStyle::MakeButton(frame, "skipBtn", "Skip", Kind::Secondary, {160, 68}, {0, 0});
  // MakeButton's zero position is only provisional: this call anchors the button to the frame's
  // top left corner, 112 to the right and 72 down. The close button is moved to the top right in
  // the same way.
  UIStyle::At(skip->gameObject(), {0.0f, 1.0f}, {160, 68}, {112, -72});
  UIStyle::Wire(skip, self, &AdsPanel::SkipBtn);
  skipBtn_ = skip->gameObject()->SelfRef();

  auto* close = UIStyle::CloseButton(frame, "closeBtn", {0, 0});
  UIStyle::At(close->gameObject(), {1.0f, 1.0f}, {76, 76}, {-72, -72});
  UIStyle::Wire(close, self, &AdsPanel::CloseBtn);
  closeBtn_ = close->gameObject()->SelfRef();

  GameObject* badge = GameObject::Create("imageTime", frame);
  // Same anchor and offset as the close button, as the two take turns in this corner. The badge is
  // created later and is larger (92 against 76), so it must not take touches.
  UIStyle::At(badge, {1.0f, 1.0f}, {92, 92}, {-72, -72});
  auto* badgeImage = badge->AddComponent<engine::Image>();
  badgeImage->SetSprite(kBadgeSprite);
  badgeImage->SetRaycastTarget(false);
  imageTime_ = badgeImage->SelfRef<engine::Image>();
  // The countdown is a child of the badge: it moves and is switched off with it, yet it is a
  // widget of its own, so the badge picture can fade and leave the digits.
  textTime_ = UIStyle::Label(badge, "textTime", "", {92, 50}, {0, 0}, UIStyle::kBodySize, engine::FontStyle::Bold)
                  ->SelfRef<engine::Text>();

  // The give-up dialog covers the whole screen, not only the video.
  GameObject* tipObject = GameObject::Create("tip", root);
  tipObject->AddComponent<engine::RectTransform>()->Stretch();
  UIStyle::Dim(tipObject, "Dim");
  auto* box = UIStyle::Dialog(tipObject, "Image", {600, 430});
  GameObject* b = box->gameObject();
  UIStyle::Label(b, "Title", "Give up the reward?", {540, 60}, {0, 135}, UIStyle::kTitleSize, engine::FontStyle::Bold);
  auto* body = UIStyle::Label(b, "Message", "Watch the video to the end to get your reward.", {500, 100}, {0, 40},
                              UIStyle::kBodySize, engine::FontStyle::Regular, UIStyle::kTextMuted);
  body->SetLineSpacing(1.1f);
  // Two buttons 250 wide, set 135 to either side of the middle, leave a gap of 20 between them.
  UIStyle::Wire(
      UIStyle::MakeButton(b, "Continue", "Continue", Kind::Primary, {250, UIStyle::kButtonHeight}, {135, -110}), self,
      &AdsPanel::ContinueBtn);
  UIStyle::Wire(
      UIStyle::MakeButton(b, "GiveUp", "Give up", Kind::Secondary, {250, UIStyle::kButtonHeight}, {-135, -110}), self,
      &AdsPanel::GiveUpBtn);
  tip_ = tipObject->SelfRef();
  tipBox_ = b->SelfRef();

  // Only now, with the Refs taken and the buttons wired, are the later stages hidden. The video
  // and the countdown badge are not in this list, as a show opens with them.
  for (GameObject* hidden : {close->gameObject(), skip->gameObject(), bannerObject, end, tipObject})
    hidden->SetActive(false);
}

}  // namespace tempodash
