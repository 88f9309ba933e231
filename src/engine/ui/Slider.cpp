/*
 * Turns pointer positions into a value and the value into anchors. A press or drag ends in
 * SetValue, which stores through SetValueWithoutNotify, moves the fill and handle, and only then
 * raises the signal.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
  if (maxValue <= minValue) return 0.0f;
  return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValueWithoutNotify(float v) {
  // The limits are sorted because std::clamp requires that low is not above high.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  value_ = v;
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float old = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping and rounding, so dragging on past an end raises nothing.
  if (value_ != old) onValueChanged.Emit(value_);
}

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill ? fill->SelfRef<RectTransform>() : Ref<RectTransform>();
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = handle ? handle->SelfRef<RectTransform>() : Ref<RectTransform>();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (auto* f = fill_.Get()) f->SetAnchors({0.0f, 0.0f}, {n, 1.0f});
  if (auto* h = handle_.Get()) {
    // Read before the anchors move and written back after, so the handle keeps its size delta.
    glm::vec2 size = h->sizeDelta();
    h->SetAnchors({n, 0.5f}, {n, 0.5f});
    h->SetSizeDelta(size);
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  glm::vec2 local;
  if (!rt || !rt->ScreenToLocal(e.position, local)) return;
  Rect r = rt->rect();
  if (r.width <= 0.0f) return;
  // With r.x -100 and width 200, local.x -50 gives 0.25; a pointer beyond either end stays at 0 or
  // 1.
  float n = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e);
}

}  // namespace engine
