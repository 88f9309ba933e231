#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::SetContent(RectTransform* content) {
  content_ = content ? content->SelfRef<RectTransform>() : Ref<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport ? viewport->SelfRef<RectTransform>() : Ref<RectTransform>();
}

bool ScrollRect::IsViewport(GameObject* object) {
  auto* rt = object->GetComponent<RectTransform>();
  if (!rt) return false;
  for (GameObject* o = object; o; o = o->parent())
    for (auto* s : o->GetComponents<ScrollRect>())
      if (s->viewport() == rt) return true;
  return false;
}

// At a scale factor of 2, a 10 pixel drag moves the content 5 units.
float ScrollRect::PixelsToUnits() const {
  Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  float s = c ? c->scaleFactor() : 1.0f;
  return s > 0.0f ? 1.0f / s : 1.0f;
}

// Returns the correction still to be added: a content top at 80 under a viewport top at 100 gives
// +20. Content smaller than the viewport is pinned to the top or left.
glm::vec2 ScrollRect::ClampOffset() const {
  RectTransform* content = content_.Get();
  RectTransform* view = viewport_.Get();
  if (!view) view = gameObject()->GetComponent<RectTransform>();
  if (!content || !view) return {0.0f, 0.0f};
  glm::vec2 pos(content->transform().localPosition());
  Rect cr = content->rect();
  glm::vec2 cMin = pos + cr.min(), cMax = pos + cr.max();
  Rect vr = view->rect();
  glm::vec2 vMin = vr.min(), vMax = vr.max();
  glm::vec2 offset(0.0f);
  if (vertical) {
    if (cr.height <= vr.height || cMax.y < vMax.y) offset.y = vMax.y - cMax.y;  // top stays at the top
    else if (cMin.y > vMin.y) offset.y = vMin.y - cMin.y;
  }
  if (horizontal) {
    if (cr.width <= vr.width || cMin.x > vMin.x) offset.x = vMin.x - cMin.x;
    else if (cMax.x < vMax.x) offset.x = vMax.x - cMax.x;
  }
  return offset;
}

void ScrollRect::MoveContent(const glm::vec2& delta) {
  RectTransform* content = content_.Get();
  if (!content) return;
  glm::vec2 d(horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f);
  // Moved before clamping, because ClampOffset reads the position just written.
  content->SetAnchoredPosition(content->anchoredPosition() + d);
  glm::vec2 fix = ClampOffset();
  if (fix.x != 0.0f) velocity_.x = 0.0f;
  if (fix.y != 0.0f) velocity_.y = 0.0f;
  content->SetAnchoredPosition(content->anchoredPosition() + fix);
  onValueChanged.Emit(content->anchoredPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {0.0f, 0.0f};
  lastDragDelta_ = {0.0f, 0.0f};
}

void ScrollRect::OnDrag(PointerEventData& e) {
  glm::vec2 units = e.delta * PixelsToUnits();
  lastDragDelta_ += units;
  MoveContent(units);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  velocity_ = {0.0f, 0.0f};
  // Content y grows as it moves up; a wheel turned away from the user shows what lies above.
  MoveContent({e.scrollDelta.x * scrollSensitivity, -e.scrollDelta.y * scrollSensitivity});
}

void ScrollRect::LateUpdate() {
  float dt = Time::unscaledDeltaTime;
  if (dt <= 0.0f) return;
  if (dragging_) {
    glm::vec2 v = lastDragDelta_ / dt;
    // Closes part of the gap to the latest speed, 20% at a dt of 0.02, which smooths uneven
    // frames. Frames without drag events count as zero speed, so holding still before release
    // fades the glide.
    velocity_ += (v - velocity_) * std::min(1.0f, dt * 10.0f);
    lastDragDelta_ = {0.0f, 0.0f};
    return;
  }
  if (!inertia || glm::length(velocity_) < 1.0f) {
    velocity_ = {0.0f, 0.0f};
    return;
  }
  // The power makes the slowdown over a given time independent of the frame rate.
  velocity_ *= std::pow(decelerationRate, dt);
  MoveContent(velocity_ * dt);
}

}  // namespace engine
