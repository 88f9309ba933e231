#pragma once
// Tweens of the looks the renderer reads: a camera's field of view (the intro
// zoom, the wide fever view) and a material's colours (fades, hit flashes).
#include <string>

#include <glm/glm.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/tween/Tween.h"

namespace engine {

class GraphicsTweens {
 public:
  // Target: the camera; stops by itself when the camera is destroyed.
  static Tween FieldOfView(Camera& camera, float degrees, float duration);
  // Target: the material. An empty property tweens the base colour.
  static Tween Color(const MaterialPtr& material, const std::string& property, const glm::vec4& end, float duration);
};

}  // namespace engine
