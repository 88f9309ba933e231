#pragma once
// What the desktop shows while a stand-in network plays an ad: the scene
// dimmed, and a card saying a sponsored video plays, with its countdown, a
// progress bar and a close button. A rewarded video can be closed at any
// time (before its end it earns nothing); an interstitial once its first
// seconds have played. The card lives on its own canvas above every panel.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class DesktopAdOverlay : public engine::Component {
 public:
  enum class Kind { RewardedVideo, Interstitial };
  static constexpr const char* kObjectName = "DesktopAdOverlay";
  static constexpr int kSortingOrder = 1000;
  // The badge and the progress bar, which say "sponsored" at a glance.
  static constexpr glm::vec4 kBadge{1.0f, 215.0f / 255.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kBar{47.0f / 255.0f, 230.0f / 255.0f, 202.0f / 255.0f, 1.0f};

  // Opens the card for an ad of `seconds` that can be closed after `closableAfter` seconds.
  static DesktopAdOverlay* Open(Kind kind, float seconds, float closableAfter);
  // Removes the card.
  void Close();

  // The part of the ad played so far, in seconds.
  void SetElapsed(float elapsed);
  // Runs when the player taps the close button.
  std::function<void()> onClose;

  engine::GameObject* closeButton() const { return closeBtn_.Get(); }

 private:
  void Build();

  Kind kind_ = Kind::RewardedVideo;
  float seconds_ = 0.0f;
  float closableAfter_ = 0.0f;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::Text> status_;
  engine::Ref<engine::Image> progress_;
  engine::Ref<engine::GameObject> closeBtn_;
};

}  // namespace tempodash
