/*
 * Makes sure the object has a rectangle when the graphic wakes, and computes the faded colour on
 * each call, so the stored colour keeps its own alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

glm::vec4 Graphic::EffectiveColor() const {
  glm::vec4 c = color_;
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

}  // namespace engine
