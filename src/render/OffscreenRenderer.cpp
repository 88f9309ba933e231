/*
 * Makes a hidden window for its GL context, then the renderer and a target that live in that
 * context. Draw makes the context current and binds the target before rendering, and Capture is
 * Draw plus a read-back.
 */
#include "render/OffscreenRenderer.h"

namespace render {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, int samples, std::string* error) {
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.resizable = false;
  // The window's size does not limit the frame: drawing and reading both use the target, which
  // gets the requested width and height.
  options.width = 64;
  options.height = 64;
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  r->window_ = Window::Create(options, error);
  if (!r->window_) return nullptr;
  r->renderer_ = std::make_unique<GlRenderer>();
  if (!r->renderer_->Init(error) || !r->target_.Create(width, height, samples, error)) {
    r->renderer_.reset();
    return nullptr;
  }
  return r;
}

void OffscreenRenderer::Draw(const engine::Camera* camera, const Overlay& overlay) {
  window_->MakeCurrent();
  target_.Bind();
  renderer_->Render(target_.width(), target_.height(), camera);
  if (overlay) {
    Draw2D& d = renderer_->draw2D();
    d.Begin(target_.width(), target_.height());
    overlay(d, target_.width(), target_.height());
    d.End();
  }
}

CapturedFrame OffscreenRenderer::Capture(const engine::Camera* camera, const Overlay& overlay) {
  Draw(camera, overlay);
  return target_.Read();
}

void OffscreenRenderer::Finish() { glFinish(); }

}  // namespace render
