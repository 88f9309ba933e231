#pragma once
// Scene-wide looks the renderer reads: the sky material, distance fog, the
// ambient light and the one directional light (the sun). A theme sets them
// when its scene is built; Reset() restores the defaults (fresh engines in
// tests, scene loads that bring no theme).
//
// The sky material's colour properties "_TopColor", "_HorizonColor" and
// "_BottomColor" make the gradient (its base colour stands in for a missing
// one), and "_SunColor" tints the glow around the sun's direction.
#include <glm/glm.hpp>

#include "engine/graphics/Material.h"

namespace engine {

class RenderSettings {
 public:
  static MaterialPtr& skybox() {
    static MaterialPtr sky;
    return sky;
  }

  // Linear fog between the start and end distances from the camera.
  static bool& fog() { return Values().fog; }
  static glm::vec4& fogColor() { return Values().fogColor; }
  static float& fogStartDistance() { return Values().fogStart; }
  static float& fogEndDistance() { return Values().fogEnd; }
  static glm::vec4& ambientLight() { return Values().ambient; }
  // The direction the sunlight travels, in world space (need not be unit length).
  static glm::vec3& sunDirection() { return Values().sunDirection; }
  static glm::vec4& sunColor() { return Values().sunColor; }

  static void Reset() {
    skybox().reset();
    Values() = Settings{};
  }

 private:
  struct Settings {
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    glm::vec4 ambient{0.35f, 0.35f, 0.4f, 1.0f};
    glm::vec3 sunDirection{-0.3f, -1.0f, 0.4f};
    glm::vec4 sunColor{1.0f, 0.96f, 0.9f, 1.0f};
  };
  static Settings& Values() {
    static Settings values;
    return values;
  }
};

}  // namespace engine
