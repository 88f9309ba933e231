/*
 * Builds tweens from a getter, a setter, an end value and a duration, and gives each a target to
 * be known by. The two differ in ownership: the camera tween captures a bare pointer, while the
 * colour tween shares ownership of its material.
 */
#include "engine/graphics/GraphicsTweens.h"

#include "engine/tween/Tweens.h"

namespace engine {

Tween GraphicsTweens::FieldOfView(Camera& camera, float degrees, float duration) {
  Camera* c = &camera;
  return Tweens::To<float>([c] { return c->fieldOfView(); }, [c](const float& v) { c->SetFieldOfView(v); }, degrees,
                           duration)
      .SetTarget(static_cast<const Object*>(c));
}

Tween GraphicsTweens::Color(const MaterialPtr& material, const std::string& property, const glm::vec4& end,
                            float duration) {
  Material* m = material.get();
  // The tween holds the material, so a fade outlives an object that let go of it.
  auto keep = material;
  if (property.empty())
    return Tweens::To<glm::vec4>([keep] { return keep->color(); }, [keep](const glm::vec4& v) { keep->SetColor(v); },
                                 end, duration)
        .SetTarget(static_cast<const void*>(m));
  // The property name is captured by value because the lambdas run after this call returns. A
  // property that was never set reads as (0, 0, 0, 0), GetColor's default.
  return Tweens::To<glm::vec4>([keep, property] { return keep->GetColor(property); },
                               [keep, property](const glm::vec4& v) { keep->SetColor(property, v); }, end, duration)
      .SetTarget(static_cast<const void*>(m));
}

}  // namespace engine
