#pragma once
// The game's panels drawn offscreen at the screen shapes the game must read
// well on: a game host and a renderer of the shape under test, a capture of
// the UI kept as a PNG for a look by eye, and pixel counts inside a widget's
// rectangle on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {

struct Box {
  int x0, y0, x1, y1;  // image pixels, rows from the top, inclusive-exclusive
};

class PanelRenderTest : public ::testing::TestWithParam<glm::ivec2> {
 public:
  // The wide and the tall screen every panel is drawn at.
  static auto Screens() { return ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1600)); }
  static std::string ScreenName(const ::testing::TestParamInfo<glm::ivec2>& screen) {
    return std::to_string(screen.param.x) + "x" + std::to_string(screen.param.y);
  }

 protected:
  // A game host and a renderer of `size` pixels; `tag` names the shape in the PNGs' names.
  void Open(glm::ivec2 size) {
    tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    host = std::make_unique<GameHost>(size.x, size.y);
    std::string error;
    offscreen = render::OffscreenRenderer::Create(size.x, size.y, 4, &error);
    ASSERT_TRUE(offscreen) << error;
  }
  void OpenScreen() { Open(GetParam()); }
  void TearDown() override {
    offscreen.reset();
    host.reset();
  }

  // The UI drawn over a black frame; kept next to the test program as `png` (when named) for a look by eye.
  render::CapturedFrame Capture(const std::string& png = {}) {
    render::CapturedFrame frame =
        offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { render::UIRenderer::Draw(d, w, h); });
    if (!png.empty()) {
      EXPECT_TRUE(frame.SavePng(png, nullptr));
    }
    return frame;
  }

  // Where an object's rectangle lands in the image.
  static Box BoxOf(engine::GameObject* o) {
    EXPECT_NE(o, nullptr);
    if (!o) return {0, 0, 0, 0};
    engine::Rect r = engine::RectTransform::Of(o)->ScreenRect();
    int h = engine::Screen::height;
    return {static_cast<int>(r.x), static_cast<int>(h - (r.y + r.height)), static_cast<int>(r.x + r.width),
            static_cast<int>(h - r.y)};
  }
  Box BoxOf(const std::string& path) const {
    engine::GameObject* o = host->Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {0, 0, 0, 0};
    return BoxOf(o);
  }

  // Pixels in `box` whose colour is within `tolerance` of `color`.
  static int Count(const render::CapturedFrame& img, Box box, glm::vec3 color, int tolerance) {
    glm::ivec3 c = glm::ivec3(glm::round(color * 255.0f));
    int n = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, img.height); ++y)
      for (int x = std::max(box.x0, 0); x < std::min(box.x1, img.width); ++x) {
        glm::ivec4 p = img.At(x, y);
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance)
          ++n;
      }
    return n;
  }
  static int Area(Box b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }

  std::string tag;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<render::OffscreenRenderer> offscreen;
};

}  // namespace tempodash::test
