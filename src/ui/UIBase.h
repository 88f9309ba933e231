#pragma once
// Base of every panel. It shows a panel with a fade and a pop-in of its dialog
// body, hides it with a fade and a pull-back, plays the panel sounds, and
// blocks the panel's input while another panel covers it (pause / resume).
//
// Build-once set-up belongs in the panel's template and Awake; per-show work
// belongs in RefreshUI, which every show runs. AndroidKeyBack is the panel's
// answer to the back key (usually its close button); it runs only for the
// panel on top of the back stack.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/UIType.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace tempodash {

class UIBase : public engine::Component {
 public:
  // Animation timings, in seconds.
  static constexpr float kShowFade = 0.3f;
  static constexpr float kShowPop = 0.35f;
  static constexpr float kHideTime = 0.35f;
  static constexpr float kGroupOnly = 0.2f;
  static constexpr float kDecoration = 0.3f;

  // The dialog body scaled by the pop animations (optional).
  engine::Transform* bgform() const;
  void SetBgform(engine::GameObject* body);
  // The whole panel's alpha, input blocking and interactivity (optional).
  engine::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }
  void SetCanvasGroup(engine::CanvasGroup* group);
  // Decorations faded with the panel: every graphic on these objects.
  std::vector<engine::Ref<engine::GameObject>> objs3D;
  UIType PanelType = UIType::SETTING;

  virtual void OnShow(bool animation);
  virtual void OnHide(bool animation);
  virtual void OnPause();
  virtual void OnResume();
  virtual void RefreshUI() {}
  virtual void AndroidKeyBack() {}

 private:
  void StopAnimations();
  void TintDecorations(float alpha, float duration);
  void Deactivate();

  engine::Ref<engine::GameObject> bgform_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
};

}  // namespace tempodash
