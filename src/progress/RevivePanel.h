#pragma once
// The second chance after a crash. On the player's very first run the revive
// is free; later it costs a rewarded video. A five-second ring counts down
// (each tap on the panel takes a second off); when it has run out the give-up
// button appears, and the offer stays until the player chooses: revive, give
// up (the results follow) or play the song again.
//
// The panel answers once per opening: a second tap on give-up while the panel
// fades out, or a video reward that arrives after the player gave up, changes
// nothing. When someone else answered the run (the desktop runner's keys), the
// panel closes.
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class RevivePanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/RevivePanel";
  static constexpr const char* kVideoLabel = "video_get_chestRewards";
  static void RegisterTemplate();

  engine::Ref<engine::GameObject> videoBtn, coinBtn, againlText, closeBtn, fillImage;
  engine::Ref<engine::Text> timeText, coinText, revivecoinText;
  bool isTimeEnd = false;
  float reviveTime = 0.0f;

  void RefreshUI() override;
  void Update() override;
  void OnEnable() override;
  void VideoBtnClic();
  void CoinBtnClick();
  void TouchClick();
  void CancelClick();
  void GameAgain();
  void GameRevive();
  void GameOver();
  void RefreshCoin();

  // Whether this opening has answered the run already.
  bool answered() const { return answered_; }

 private:
  void SetFill(float amount);
  void Subscribe();
  bool answered_ = false;
  bool subscribed_ = false;
  int opening_ = 0;
};

}  // namespace tempodash
