#pragma once
// A scroll area: dragging moves `content` inside `viewport` along the enabled
// axes, and the content is kept inside the viewport (it never scrolls past its
// ends). Releasing a drag lets the content glide on and slow down. A mouse
// wheel step moves it by `scrollSensitivity` canvas units (wheel away from
// the user: towards the top). Listeners of onValueChanged get the content's
// anchored position after every move.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/util/Signal.h"

namespace engine {

class GameObject;
class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  void SetContent(RectTransform* content);
  void SetViewport(RectTransform* viewport);
  // Whether `object` is the viewport of a scroll area at or above it: what lies
  // outside it is neither drawn nor touched.
  static bool IsViewport(GameObject* object);
  RectTransform* content() const { return content_.Get(); }
  RectTransform* viewport() const { return viewport_.Get(); }
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // Fraction of the velocity kept after one second.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 60.0f;
  const glm::vec2& velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0.0f, 0.0f}; }
  Signal<glm::vec2> onValueChanged;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;

  // Moves the content by `delta` canvas units and clamps it to the viewport.
  void MoveContent(const glm::vec2& delta);

 private:
  glm::vec2 ClampOffset() const;
  float PixelsToUnits() const;
  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 lastDragDelta_{0.0f};
};

}  // namespace engine
