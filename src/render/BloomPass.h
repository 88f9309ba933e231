#pragma once
// The soft glow around bright things (lane lines, pickups, lamps, the sun):
// the frame's brightest parts are copied at a quarter of the size, blurred
// and added back over the frame. It runs after the scene and before the 2D
// layer, so texts and panels never glow.
#include <string>

#include <epoxy/gl.h>

#include "render/GlShader.h"

namespace render {

class BloomPass {
 public:
  BloomPass() = default;
  ~BloomPass();
  BloomPass(const BloomPass&) = delete;
  BloomPass& operator=(const BloomPass&) = delete;

  bool Init(std::string* error);
  // Reads the framebuffer `target` (width x height, multisampled or not) and
  // adds its glow back onto it, scaled by `strength`.
  void Apply(GLuint target, int width, int height, float strength);

 private:
  void Resize(int width, int height);
  void Release();
  void FullScreen();

  GlShader bright_, blur_, add_;
  GLuint vao_ = 0;
  GLuint sourceFbo_ = 0, sourceTex_ = 0;
  GLuint fbo_[2] = {0, 0}, tex_[2] = {0, 0};
  int width_ = 0, height_ = 0;
};

}  // namespace render
