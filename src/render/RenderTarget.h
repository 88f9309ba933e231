#pragma once
// An offscreen framebuffer of a fixed size with a depth buffer, optionally
// multisampled, whose colour can be read back as a CapturedFrame.
#include <string>

#include <epoxy/gl.h>

#include "render/CapturedFrame.h"

namespace render {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // `samples` > 1 asks for multisampling (smooth edges); the driver may give fewer.
  bool Create(int width, int height, int samples, std::string* error);
  // Later drawing goes into this target.
  void Bind() const;
  // Resolves multisampling and reads the colour, top row first, fully opaque.
  CapturedFrame Read() const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  int width_ = 0, height_ = 0, samples_ = 0;
  GLuint drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  GLuint resolveFbo_ = 0, resolveRb_ = 0;
};

}  // namespace render
