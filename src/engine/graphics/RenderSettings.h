#pragma once
// Scene-wide looks the renderer reads: the sky material.
#include "engine/graphics/Material.h"

namespace engine {

class RenderSettings {
 public:
  static MaterialPtr& skybox() {
    static MaterialPtr sky;
    return sky;
  }
};

}  // namespace engine
