#pragma once
// A texture a camera draws into (Camera::SetTargetTexture). It holds no
// pixels: the renderer keeps the picture on the GPU, and any material or UI
// picture that shows the texture shows the camera's last frame. `drawnFrames`
// counts the frames a renderer drew into it; `Renderers()` counts the
// renderers alive that draw camera textures, so a screen can tell from its
// first frame whether its picture will be drawn at all (headless runs draw
// nothing).
#include <memory>

#include "engine/graphics/Material.h"

namespace engine {

struct RenderTexture : Texture {
  RenderTexture(int w, int h) {
    width = w;
    height = h;
    renderTarget = true;
  }
  int drawnFrames = 0;

  static int& Renderers() {
    static int count = 0;
    return count;
  }
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
