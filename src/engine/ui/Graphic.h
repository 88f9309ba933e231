#pragma once
// Base of everything the UI draws: a colour (RGBA, 0..1) and whether it takes
// pointer events. A graphic takes pointer events even when fully transparent,
// so an invisible full-screen image can block touches.
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  void Awake() override;

  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool r) { raycastTarget_ = r; }

  RectTransform* rectTransform() const;
  // Colour with the alpha of every canvas group above multiplied in: what is drawn.
  glm::vec4 EffectiveColor() const;

 private:
  glm::vec4 color_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine
