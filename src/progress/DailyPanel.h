#pragma once
// The once-a-day gift box the main view opens when the main scene starts on a
// new calendar day. The player watches a video for 300 coins or, from one
// second after the panel opens, takes the plain 100; either way the box
// opens, the coins fly to the counter, the day is marked as collected and
// the panel closes itself two seconds later. Closing without collecting
// leaves the day open. A day is paid once, however the answers arrive.
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class DailyPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/DailyPanel";
  static constexpr const char* kVideoLabel = "video_get_daily";
  static constexpr const char* kOpenTrigger = "open";
  static constexpr int kVideoCoin = 300;
  static void RegisterTemplate();

  engine::Ref<engine::GameObject> box, coinIcon, cancelText, videoBtn, coinObj;
  engine::Ref<engine::Text> coinText, counterText;
  bool isOpen = false;
  bool collected = false;

  // The plain gift.
  static int GetCoin() { return 100; }

  void RefreshUI() override;
  void VideoBtnClic();
  void CancelClick();
  void Openbox(int coin);
  void CloseClick();
  void ObjVisible();
  void AndroidKeyBack() override { CloseClick(); }

 private:
  void Collect(int coin);
  int opening_ = 0;
  bool closed_ = true;
};

}  // namespace tempodash
