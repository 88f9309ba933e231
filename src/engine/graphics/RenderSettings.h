#pragma once
// Scene-wide looks the renderer reads: the sky material.
#include "engine/graphics/Material.h"

namespace engine {

class RenderSettings {
 public:
  static Material& skybox() {
    static Material sky;
    return sky;
  }
};

}  // namespace engine
