#pragma once
// A horizontal value bar. The fill rectangle's right anchor and the handle's
// anchors follow the normalised value; pressing or dragging on the bar sets
// the value from the pointer's place along it.
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Signal.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
 public:
  float value() const { return value_; }
  // Clamped to [minValue, maxValue] (rounded with wholeNumbers); raises onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Signal<float> onValueChanged;

  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  RectTransform* fillRect() const { return fill_.Get(); }
  RectTransform* handleRect() const { return handle_.Get(); }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void SetFromPointer(const PointerEventData& e);
  void UpdateVisuals();
  float value_ = 0.0f;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace engine
