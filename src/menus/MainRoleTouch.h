#pragma once
// The car turntable of the garage and the main view: the car turns slowly
// about its vertical axis, a horizontal drag turns it by hand (half a degree
// per pixel, dragging left turns it right), and on release it turns on from
// where the hand left it.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

namespace tempodash {

class MainRoleTouch : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  static constexpr float kRestYaw = 134.8f;  // degrees: the car's three-quarter view
  static constexpr float kSpinSpeed = 15.0f;  // degrees per second while not dragged
  static constexpr float kDegreesPerPixel = 0.5f;

  engine::Ref<engine::GameObject> role;  // the object turned
  float touchPoint_x = 0.0f;
  float touchPoint_y = 0.0f;
  float rty = kRestYaw;
  bool isDrag = false;

  void ResetRole();
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  void Apply();
  float dragStartYaw_ = kRestYaw;
};

}  // namespace tempodash
