#pragma once
// The terms panel a new player accepts before the first run. Accept stores the
// acceptance and runs the start panel's action; Decline quits the game and
// appears only after three seconds, so the player reads before refusing. The
// two links open the terms of service and the privacy policy in the browser,
// at fixed paths on the site the build names (Settings::legalHost).
#include <functional>
#include <string>

#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
}

namespace tempodash {

class ProtocolPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/ProtocolPanel";
  static constexpr float kDeclineDelay = 3.0f;
  static constexpr const char* kTermsPath = "/protocol/tos.txt";
  static constexpr const char* kPrivacyPath = "/protocol/privacy.txt";
  // The legal site's address followed by `path`.
  static std::string LegalUrl(const char* path);
  static void RegisterTemplate();

  engine::GameObject* CloseBtn() const { return closeBtn_.Get(); }
  std::function<void()> actoin;

  void AcceptTouch();
  void CloseClick();
  void TermsTouch();
  void PolicyTouch();

  // Stores the acceptance; unset, in the player record ("IsAcceptProctol").
  // An owner that must leave the record alone (the render demo) sets it on the panel it shows.
  std::function<void(int)> storeAcceptance;

  void Start() override;

 private:
  engine::Ref<engine::GameObject> closeBtn_;
};

}  // namespace tempodash
