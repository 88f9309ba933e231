#include "level/ThemePalette.h"

#include <algorithm>
#include <memory>

#include <glm/glm.hpp>

namespace tempodash {

std::array<uint8_t, 4> ToBytes(const glm::vec4& c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

namespace {
glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

const ThemePalette kThemes[ThemePalette::kCount] = {
    {"NeonCity", Rgb(8, 6, 30), Rgb(90, 30, 120), Rgb(30, 30, 44), Rgb(57, 250, 253), Rgb(60, 40, 110),
     Rgb(255, 60, 200), Rgb(57, 250, 253), Rgb(120, 90, 255), Rgb(255, 240, 120), Rgb(255, 70, 70),
     Rgb(255, 215, 0)},
    {"DesertSunset", Rgb(60, 30, 80), Rgb(255, 140, 60), Rgb(120, 80, 50), Rgb(255, 230, 170), Rgb(170, 100, 60),
     Rgb(70, 140, 60), Rgb(190, 120, 70), Rgb(230, 180, 110), Rgb(255, 250, 220), Rgb(200, 40, 30),
     Rgb(30, 30, 30)},
    {"IcyCanyon", Rgb(10, 30, 60), Rgb(150, 210, 240), Rgb(70, 100, 130), Rgb(240, 250, 255), Rgb(120, 170, 210),
     Rgb(180, 230, 255), Rgb(40, 90, 70), Rgb(220, 240, 250), Rgb(255, 120, 220), Rgb(230, 80, 40),
     Rgb(243, 253, 0)},
};

engine::TexturePtr Make(const std::string& path, int w, int h, auto pixel) {
  auto t = std::make_shared<engine::Texture>();
  t->path = path;
  t->width = w;
  t->height = h;
  t->pixels.reserve(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto px = ToBytes(pixel(x, y));
      t->pixels.insert(t->pixels.end(), px.begin(), px.end());
    }
  return t;
}
}  // namespace

const ThemePalette& ThemePalette::Get(int theme) { return kThemes[std::clamp(theme, 0, kCount - 1)]; }

engine::TexturePtr ThemePalette::SkyTexture() const {
  return Make("Generated/" + name + "/sky", 1, 64, [&](int, int y) { return glm::mix(skyTop, skyHorizon, y / 63.0f); });
}

engine::TexturePtr ThemePalette::RoadTexture() const {
  // 60 columns across the 3.4-wide road: lines between and beside the five
  // lanes (one lane is ten columns), glowing edges.
  return Make("Generated/" + name + "/road", 60, 8, [&](int x, int) {
    bool lane = x >= 5 && x <= 55 && (x - 5) % 10 == 0;
    bool edge = x < 2 || x > 57;
    return lane || edge ? laneLine : road;
  });
}

}  // namespace tempodash
