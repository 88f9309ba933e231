#pragma once
// Sits on every button that asks for a rewarded ad. Whenever any screen asks
// for one (MainSceneEvent::RewardAdBtnClick), every such button is locked for
// two seconds, so a double tap cannot ask twice while an ad is being fetched.
// The unlock runs on the engine clock and is also applied when a hidden
// button is shown again, so a button never stays locked.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
}

namespace tempodash {

class RewardAdBtn : public engine::Component {
 public:
  static constexpr float kLockSeconds = 2.0f;

  engine::Button* rewardBtn() const { return rewardBtn_.Get(); }

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void resetInteractable();

 private:
  void Lock();

  engine::Ref<engine::Button> rewardBtn_;
  bool locked_ = false;
  float unlockAt_ = 0.0f;
};

}  // namespace tempodash
