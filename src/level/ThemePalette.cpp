#include "level/ThemePalette.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace tempodash {

std::array<uint8_t, 4> ToBytes(const glm::vec4& c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

namespace {
glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Night: a blue-grey road that stands out of the dark, glowing cyan lanes and
// magenta edges; a cool moon from behind the camera and violet haze.
// Sunset: warm grey asphalt with white lanes and red-white curbs; the low sun
// ahead, lit mostly by the glowing sky. Canyon: slate road, white lines, cold
// bright light and a pale blue haze.
const ThemePalette kThemes[ThemePalette::kCount] = {
    {.name = "NeonCity",
     .skyTop = Rgb(8, 6, 30),
     .skyHorizon = Rgb(90, 30, 120),
     .road = Rgb(84, 84, 112),
     .laneLine = Rgb(80, 215, 230),
     .edgeLine = Rgb(230, 70, 190),
     .curbA = Rgb(190, 45, 150),
     .curbB = Rgb(40, 30, 70),
     .pipe = Rgb(52, 40, 98),
     .pipeRing = Rgb(90, 250, 255),
     .lineGlow = 0.35f,
     .decorA = Rgb(255, 60, 200),
     .decorB = Rgb(57, 250, 253),
     .decorC = Rgb(120, 90, 255),
     .note = Rgb(255, 220, 60),
     .noteCore = Rgb(255, 222, 100),
     .obstacle = Rgb(235, 40, 50),
     .hazard = Rgb(255, 205, 0),
     .hazardDark = Rgb(25, 22, 30),
     .ambient = Rgb(80, 74, 120),
     .sunColor = Rgb(140, 145, 200),
     .sunGlow = Rgb(120, 40, 150),
     .sunDirection = {0.35f, -0.8f, 0.55f},
     .fog = Rgb(62, 24, 88),
     .fogStart = 60.0f,
     .fogEnd = 480.0f},
    {.name = "DesertSunset",
     .skyTop = Rgb(60, 30, 80),
     .skyHorizon = Rgb(255, 140, 60),
     .road = Rgb(112, 98, 92),
     .laneLine = Rgb(225, 218, 200),
     .edgeLine = Rgb(230, 185, 60),
     .curbA = Rgb(190, 35, 28),
     .curbB = Rgb(172, 166, 158),
     .pipe = Rgb(165, 105, 70),
     .pipeRing = Rgb(255, 210, 140),
     .lineGlow = 0.08f,
     .decorA = Rgb(70, 140, 60),
     .decorB = Rgb(190, 120, 70),
     .decorC = Rgb(230, 180, 110),
     .note = Rgb(40, 210, 255),
     .noteCore = Rgb(130, 228, 255),
     .obstacle = Rgb(215, 30, 25),
     .hazard = Rgb(255, 200, 0),
     .hazardDark = Rgb(28, 24, 22),
     .ambient = Rgb(100, 80, 80),
     .sunColor = Rgb(190, 150, 110),
     .sunGlow = Rgb(255, 190, 110),
     .sunDirection = {-0.45f, -0.55f, 0.7f},
     .fog = Rgb(205, 115, 70),
     .fogStart = 70.0f,
     .fogEnd = 520.0f},
    {.name = "IcyCanyon",
     .skyTop = Rgb(10, 30, 60),
     .skyHorizon = Rgb(128, 188, 224),
     .road = Rgb(84, 98, 122),
     .laneLine = Rgb(215, 228, 240),
     .edgeLine = Rgb(100, 195, 235),
     .curbA = Rgb(30, 110, 210),
     .curbB = Rgb(128, 146, 172),
     .pipe = Rgb(78, 112, 150),
     .pipeRing = Rgb(170, 205, 230),
     .lineGlow = 0.1f,
     .decorA = Rgb(140, 195, 230),
     .decorB = Rgb(40, 90, 70),
     .decorC = Rgb(175, 200, 222),
     .note = Rgb(255, 90, 210),
     .noteCore = Rgb(255, 145, 228),
     .obstacle = Rgb(230, 50, 30),
     .hazard = Rgb(255, 210, 0),
     .hazardDark = Rgb(22, 26, 34),
     .ambient = Rgb(85, 100, 120),
     .sunColor = Rgb(175, 185, 205),
     .sunGlow = Rgb(200, 230, 255),
     .sunDirection = {0.4f, -0.75f, 0.5f},
     .fog = Rgb(112, 160, 198),
     .fogStart = 60.0f,
     .fogEnd = 460.0f},
};

// Painted when first drawn: a headless run never pays for its road and sky.
engine::TexturePtr Make(const std::string& path, int w, int h, auto pixel) {
  auto t = std::make_shared<engine::Texture>();
  t->path = path;
  t->width = w;
  t->height = h;
  t->painter = [w, h, pixel](std::vector<uint8_t>& pixels) {
    pixels.reserve(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto px = ToBytes(pixel(x, y));
        pixels.insert(pixels.end(), px.begin(), px.end());
      }
  };
  return t;
}

// The cross-sections as the road meshes sweep them (the volume's width, the
// pipe pieces' radius and drawn arc), walked in the order the texture's
// columns run across them.
constexpr float kWidth = 3.4f, kRadius = 3.9424f, kArcDegrees = 200.0f;
// Lanes are one sixth of the road apart on flat floors, 7.5 degrees round a pipe.
constexpr float kLane = kWidth / 6.0f;
const float kPipeLane = kRadius * glm::radians(7.5f);

enum class Face { Floor, Curb, Wall };
struct Segment {
  float length;
  Face face;
};

std::vector<Segment> Profile(engine::RoadVolume::CrossSection section) {
  using CS = engine::RoadVolume::CrossSection;
  const float half = kWidth * 0.5f;
  switch (section) {
    case CS::Strip:
      return {{std::hypot(0.2f, 0.15f), Face::Curb}, {kWidth, Face::Floor}, {std::hypot(0.2f, 0.15f), Face::Curb}};
    case CS::JumpArc: return {{0.5f, Face::Curb}, {kWidth, Face::Floor}, {0.5f, Face::Curb}};
    case CS::TubeArc: return {{kRadius * glm::radians(kArcDegrees), Face::Floor}};
    case CS::TriangleChannel: {
      float side = std::hypot(half, kRadius * 1.6f);
      return {{side, Face::Wall}, {kWidth, Face::Floor}, {side, Face::Wall}};
    }
    case CS::SquareChannel:
      return {{kRadius * 1.4f, Face::Wall}, {kWidth, Face::Floor}, {kRadius * 1.4f, Face::Wall}, {kWidth, Face::Wall}};
  }
  return {{kWidth, Face::Floor}};
}

glm::vec4 Shade(const glm::vec4& c, float f) { return {glm::vec3(c) * f, c.a}; }

// A little grain so the surface shows its speed; the same every run.
float Grain(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 255u) / 255.0f - 0.5f;
}
}  // namespace

ThemePalette ThemePalette::HighContrast() const {
  ThemePalette p = *this;
  p.name = name + "/contrast";
  p.road = {0.04f, 0.04f, 0.05f, 1.0f};
  p.laneLine = {1.0f, 1.0f, 1.0f, 1.0f};
  p.edgeLine = {1.0f, 0.85f, 0.0f, 1.0f};
  p.curbA = {1.0f, 1.0f, 1.0f, 1.0f};
  p.curbB = {0.02f, 0.02f, 0.02f, 1.0f};
  p.lineGlow = std::max(lineGlow, 0.6f);
  return p;
}

const ThemePalette& ThemePalette::Get(int theme) { return kThemes[std::clamp(theme, 0, kCount - 1)]; }

engine::TexturePtr ThemePalette::SkyTexture() const {
  return Make("Generated/" + name + "/sky", 1, 64,
              [top = skyTop, horizon = skyHorizon](int, int y) { return glm::mix(top, horizon, y / 63.0f); });
}

engine::TexturePtr ThemePalette::RoadTexture(engine::RoadVolume::CrossSection section, bool glowOnly) const {
  const std::vector<Segment> profile = Profile(section);
  float total = 0.0f;
  for (const Segment& s : profile) total += s.length;
  const bool tube = section == engine::RoadVolume::CrossSection::TubeArc;
  const float lane = tube ? kPipeLane : kLane;
  // The texture repeats every road width along the road: 32 rows, lane dashes
  // on the first 20 of them, curbs in two blocks.
  const int h = 32;
  const int w = std::clamp(static_cast<int>(std::ceil(total * 96.0f)), 128, 1024);
  const float unitsPerColumn = total / static_cast<float>(w);
  const float lineHalf = std::max(0.03f, unitsPerColumn * 0.75f);
  const glm::vec4 black(0.0f, 0.0f, 0.0f, 1.0f);
  const std::string path =
      "Generated/" + name + "/road" + std::to_string(static_cast<int>(section)) + (glowOnly ? "/glow" : "");
  return Make(path, w, h, [=, this](int x, int y) {
    float s = (static_cast<float>(x) + 0.5f) * unitsPerColumn;
    size_t i = 0;
    while (i + 1 < profile.size() && s > profile[i].length) s -= profile[i++].length;
    const Segment& seg = profile[i];
    const float grain = Grain(x, y) * 0.06f;
    if (seg.face == Face::Curb) return glowOnly ? black : Shade(y < h / 2 ? curbA : curbB, 1.0f + grain);
    const bool ring = y < 2;
    if (seg.face == Face::Wall)
      return glowOnly ? (ring ? pipeRing : black) : ring ? pipeRing : Shade(pipe, 1.0f + grain);
    // Floor: lateral distance from its middle.
    const float lateral = std::fabs(s - seg.length * 0.5f);
    const float edge = lane * 2.5f;
    const bool onEdge = std::fabs(lateral - edge) < lineHalf * 1.3f;
    bool onLane = false;
    for (float k : {0.5f, 1.5f})
      if (std::fabs(lateral - lane * k) < lineHalf && y < 20) onLane = true;
    if (onEdge) return edgeLine;
    if (onLane) return laneLine;
    if (glowOnly) return tube && ring ? pipeRing : black;
    if (lateral > edge) {
      // Beyond the lanes: the shoulder of a road, the walls of a pipe.
      if (tube) return ring ? pipeRing : Shade(pipe, 1.0f + grain);
      return Shade(road, 0.78f + grain);
    }
    return Shade(road, 1.0f + grain);
  });
}

}  // namespace tempodash
