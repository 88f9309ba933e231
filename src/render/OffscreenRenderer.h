#pragma once
// Everything needed to draw frames without showing anything: a hidden window
// for the context, the renderer and an offscreen target of a fixed size.
// Screenshots, render tests and benchmarks draw through it.
#include <functional>
#include <memory>
#include <string>

#include "render/CapturedFrame.h"
#include "render/GlRenderer.h"
#include "render/RenderTarget.h"
#include "render/Window.h"

namespace render {

class OffscreenRenderer {
 public:
  // Null on failure (no display, no context, no font), with the reason in `error`.
  static std::unique_ptr<OffscreenRenderer> Create(int width, int height, int samples, std::string* error);

  using Overlay = std::function<void(Draw2D&, int width, int height)>;
  // Draws one frame of the scene (through `camera`, or the main camera), then
  // the overlay, and reads it back.
  CapturedFrame Capture(const engine::Camera* camera = nullptr, const Overlay& overlay = {});
  // Draws without reading back (frame-rate measurements).
  void Draw(const engine::Camera* camera = nullptr, const Overlay& overlay = {});
  // Waits until the GPU has finished the frames drawn so far.
  void Finish();

  GlRenderer& renderer() { return *renderer_; }
  RenderTarget& target() { return target_; }
  Window& window() { return *window_; }

 private:
  OffscreenRenderer() = default;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> renderer_;
  RenderTarget target_;
};

}  // namespace render
