#pragma once
// Base of the controls: whether the control reacts (its own flag and every
// canvas group above it), whether a pointer holds it down, and the tint its
// target graphic is drawn with in each state (the renderer multiplies it in).
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Own flag and every canvas group above.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  Graphic* targetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* g);

  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
  glm::vec4 CurrentTint() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> target_;
};

}  // namespace engine
