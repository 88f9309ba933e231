#pragma once
// The game view's drag surface. A drag starts a waiting run, resumes a
// paused one and, while driving, steers the car by the pointer's sideways
// travel in the UI camera's world units.
#include "engine/object/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace tempodash {

class TouchLogic : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  engine::Camera* uiCamera = nullptr;
  float touchPointX = 0.0f;
  engine::Canvas* canvas = nullptr;

  // World x of a screen point through the UI camera (orthographic: its half
  // height spans half the screen's height).
  float WorldX(const glm::vec2& screen) const;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
};

}  // namespace tempodash
