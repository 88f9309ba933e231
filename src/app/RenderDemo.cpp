#include "app/RenderDemo.h"

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "render/AppLoop.h"
#include "render/DemoScene.h"
#include "render/OffscreenRenderer.h"

namespace tempodash {

namespace {
// A sample heads-up display, so that the 2D layer shows in the demo frames.
void DrawHud(render::Draw2D& d, int width, int height, int score, float progress) {
  const float scale = static_cast<float>(height) / 720.0f;
  d.FillRect({24 * scale, 20 * scale, 300 * scale, 64 * scale}, {0.06f, 0.05f, 0.12f, 0.55f});
  d.Text("SCORE", {40 * scale, 26 * scale}, static_cast<int>(16 * scale), {0.75f, 0.72f, 0.9f, 1.0f});
  d.Text(std::to_string(score), {40 * scale, 44 * scale}, static_cast<int>(30 * scale), {1.0f, 0.84f, 0.0f, 1.0f},
         render::FontFace::Bold);
  render::Rect bar{static_cast<float>(width) / 2 - 200 * scale, 28 * scale, 400 * scale, 10 * scale};
  d.FillRect(bar, {1, 1, 1, 0.18f});
  d.FilledImage(bar, nullptr, {0.18f, 0.9f, 0.79f, 1.0f}, {render::Fill::Method::Horizontal, progress, false});
}
}  // namespace

int RenderDemo::Screenshot(const std::string& path, int width, int height) {
  engine::Engine engine;
  std::string error;
  auto offscreen = render::OffscreenRenderer::Create(width, height, 4, &error);
  if (!offscreen) {
    std::fprintf(stderr, "tempodash: cannot render: %s\n", error.c_str());
    return 1;
  }
  offscreen->renderer().SetBloomStrength(0.8f);
  render::DemoScene scene = render::DemoScene::Build();
  engine.Frame(0.0f);
  render::Image frame = offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { DrawHud(d, w, h, 12450, 0.35f); });
  if (!frame.SavePng(path, &error)) {
    std::fprintf(stderr, "tempodash: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %dx%d frame (%s)\n", path.c_str(), frame.width, frame.height,
              offscreen->window().Describe().c_str());
  return 0;
}

int RenderDemo::Window() {
  engine::Engine engine;
  std::string error;
  render::WindowOptions options;
  options.samples = 4;
  auto window = render::Window::Create(options, &error);
  if (!window) {
    std::fprintf(stderr, "tempodash: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  render::GlRenderer renderer;
  if (!renderer.Init(&error)) {
    std::fprintf(stderr, "tempodash: %s\n", error.c_str());
    return 1;
  }
  renderer.SetBloomStrength(0.8f);
  render::DemoScene scene = render::DemoScene::Build();
  render::AppLoop loop(engine, *window, renderer);
  float distance = 6.0f, length = scene.road->Length();
  loop.beforeFrame = [&](float dt) {
    distance += dt * 14.0f;
    if (distance > length - 30.0f) distance = 6.0f;
    scene.PlaceCar(distance);
  };
  loop.drawOverlay = [&](render::Draw2D& d, int w, int h) {
    DrawHud(d, w, h, static_cast<int>(distance * 10), distance / length);
  };
  loop.Run();
  return 0;
}

}  // namespace tempodash
