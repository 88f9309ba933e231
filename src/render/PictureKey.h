#pragma once
// What a camera's picture depends on, folded into one number: the view, the
// target and its background, the scene-wide light, fog and sky, and every
// item drawn (its mesh and the mesh's revision, its material and the
// material's revision, where it stands, and the frames drawn into any camera
// texture it shows). Two frames with the same key draw the same picture, so
// a camera with a target texture whose key holds keeps its picture and draws
// nothing.
#include <cstdint>

#include <epoxy/gl.h>

#include "engine/graphics/Camera.h"
#include "render/DrawList.h"

namespace render {

class PictureKey {
 public:
  static uint64_t Of(const DrawList& list, const engine::Camera& camera, GLuint framebuffer, int width, int height);
};

}  // namespace render
