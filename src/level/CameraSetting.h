#pragma once
// Fits a camera's view to the screen's shape: the design value at 16:9 (tall),
// the scaled value at 20:9, and the straight line through both in between and
// beyond.
#include "engine/object/Component.h"

namespace tempodash {

class CameraSetting : public engine::Component {
 public:
  bool isOrth = false;
  float designField = 45.0f;
  float scaleField = 54.0f;
  // The narrowest screen shape (width / height) that keeps the camera's sides.
  static constexpr float kKeepSidesAspect = 0.9f;

  // The view for a screen of `width` x `height` pixels.
  float FieldFor(float width, float height) const;
  void Awake() override;
};

}  // namespace tempodash
