/*
 * Owns a framebuffer with colour and depth storage and, when multisampled, a second single-sample
 * one to resolve into. Create replaces whatever the target held, Bind directs drawing to it, and
 * Read resolves if needed and copies the pixels out. All of this needs the GL context that owns
 * the objects to be current.
 */
#include "render/RenderTarget.h"

#include <algorithm>
#include <cstring>

namespace render {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  // A target that holds nothing makes no GL calls, so it can be destroyed without a context.
  if (!drawFbo_ && !colorRb_ && !depthRb_ && !resolveFbo_ && !resolveRb_) return;
  GLuint fbos[2] = {drawFbo_, resolveFbo_};
  GLuint rbs[3] = {colorRb_, depthRb_, resolveRb_};
  // Deleting name 0 is ignored by GL, so the unused resolve objects of a single-sample target do
  // no harm.
  glDeleteFramebuffers(2, fbos);
  glDeleteRenderbuffers(3, rbs);
  drawFbo_ = resolveFbo_ = colorRb_ = depthRb_ = resolveRb_ = 0;
}

bool RenderTarget::Create(int width, int height, int samples, std::string* error) {
  Release();
  GLint maxSize = 0, maxSamples = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The old buffers are already released here, so a refused size leaves the target empty.
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    if (error) *error = "frame size " + std::to_string(width) + "x" + std::to_string(height) + " is not supported";
    return false;
  }
  width_ = width;
  height_ = height;
  // With a driver limit of 4, a request for 8 becomes 4; a request for 1 becomes 0, meaning plain
  // storage and no resolve step.
  samples_ = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;

  glGenFramebuffers(1, &drawFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glGenRenderbuffers(1, &colorRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  if (ok && samples_ > 0) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenRenderbuffers(1, &resolveRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Release();
    if (error) *error = "the offscreen framebuffer could not be created";
    return false;
  }
  return true;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, width_, height_);
}

CapturedFrame RenderTarget::Read() const {
  CapturedFrame image;
  if (!drawFbo_) return image;
  GLuint source = drawFbo_;
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first averaged into
    // the resolve buffer; such a blit needs equal rectangles.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  image.width = width_;
  image.height = height_;
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // Restores both the read and draw bindings, so drawing into the target can go on after a read.
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  image.rgba.resize(bottomUp.size());
  // GL returns the bottom row first: with height 3, output row 0 comes from row 2.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height_ - 1 - y) * row], row);
  // Blending may have left any alpha in the target; a captured frame is made opaque.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace render
