#pragma once
// The tip panel: a short message in a small dialog that hides itself after a
// few seconds. The dialog grows with its text: up to textSizeMinWidth it keeps
// its size, up to textSizeMaxWidth it widens to the text, beyond that the text
// wraps at textSizeMaxWidth and the dialog grows in height. It is reused for
// every message; a new one replaces the text, restarts the fade-in and resets
// the countdown. Touches reach the screens below unless the touch background
// is turned on.
#include <string>

#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "ui/UIBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class TipPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/TipPanel";
  static void RegisterTemplate();

  engine::Text* tipText() const { return tipText_.Get(); }
  engine::CanvasGroup* canvas() const { return canvas_.Get(); }
  engine::GameObject* touchbg() const { return touchbg_.Get(); }
  int textSizeMinWidth = 200;
  int textSizeMaxWidth = 500;
  float timeHide = 1.5f;
  engine::RoutineHandle listenct;
  bool isHide = false;

  void SetText(const std::string& contentStr, float time);
  void SetTextSize(engine::Text* targetText, const std::string& contentStr);
  void showTouchBg();
  void Hide();
  engine::Routine DelayHide(float time);

  void RefreshUI() override;
  void Update() override;

 private:
  engine::Ref<engine::Text> tipText_;
  engine::Ref<engine::CanvasGroup> canvas_;
  engine::Ref<engine::GameObject> touchbg_;
};

}  // namespace tempodash
