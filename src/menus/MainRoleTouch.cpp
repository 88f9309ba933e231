/*
 * One yaw angle, rty, is advanced by Update while no drag is on and set by OnDrag during one;
 * Apply writes it to the turned object, if there is one.
 */
#include "menus/MainRoleTouch.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace tempodash {

void MainRoleTouch::ResetRole() {
  rty = kRestYaw;
  Apply();
}

void MainRoleTouch::Update() {
  if (isDrag) return;
  rty = std::fmod(rty + kSpinSpeed * engine::Time::deltaTime, 360.0f);
  Apply();
}

void MainRoleTouch::OnBeginDrag(engine::PointerEventData& e) {
  isDrag = true;
  // From where the finger went down, so the car follows it from the first pixel.
  touchPoint_x = e.pressPosition.x;
  touchPoint_y = e.pressPosition.y;
  dragStartYaw_ = rty;
}

void MainRoleTouch::OnDrag(engine::PointerEventData& e) {
  if (!isDrag) return;
  // Measured from the press point and the yaw at that moment, not summed event by event: a drag
  // 100 pixels left from 134.8 gives 184.8.
  rty = dragStartYaw_ + (touchPoint_x - e.position.x) * kDegreesPerPixel;
  Apply();
}

void MainRoleTouch::OnEndDrag(engine::PointerEventData&) { isDrag = false; }

void MainRoleTouch::Apply() {
  if (engine::GameObject* o = role.Get()) o->transform().SetLocalEulerAngles({0.0f, rty, 0.0f});
}

}  // namespace tempodash
