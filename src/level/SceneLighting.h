#pragma once
// The scene-wide lights of a theme: ambient, the sun and distance fog. The run
// puts them in place together with the theme's sky.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tempodash {

struct SceneLighting {
  glm::vec4 ambient{0.35f, 0.35f, 0.4f, 1.0f};
  glm::vec4 sunColor{1.0f, 0.96f, 0.9f, 1.0f};
  glm::vec3 sunDirection{-0.3f, -1.0f, 0.4f};
  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStart = 0.0f, fogEnd = 300.0f;

  void Apply() const;
};

}  // namespace tempodash
