/*
 * Draws the list icons from geometric tests instead of picture files. RegisterSprites hands the
 * picture cache a painter for each icon name; a painter calls Paint with a stack of layers, each a
 * colour and a function telling whether a point lies inside. The shape helpers below build those
 * functions in one coordinate square, so a drawing does not depend on its pixel size. AvatarSprite
 * is separate and loads a built-in picture.
 */
#include "ui/ListArt.h"

#include <cmath>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/graphics/Material.h"
#include "engine/io/PictureCache.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLoader.h"
#include "ui/SongListArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

namespace {

// Each pixel's colour is the first layer whose shape covers the sample
// (4 x 4 samples), in a -1..1 square with y up.
struct Layer {
  // Straight colour, not multiplied by its alpha; Paint does that while summing.
  glm::vec4 color;
  std::function<bool(glm::vec2)> inside;
};

// Layers are listed front to back and do not blend: the first one that covers a sample supplies
// its colour and alpha, and samples outside every layer stay clear.
std::shared_ptr<engine::Texture> Paint(int size, const std::vector<Layer>& layers) {
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = size;
  t->pixels.assign(static_cast<size_t>(size * size * 4), 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum(0.0f);
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          // Samples sit at the centres of a 4 x 4 grid within the pixel, at 0.125, 0.375, 0.625
          // and 0.875 of its width. The result runs from 0 to 1 over the picture, and the next
          // step maps it to -1..1 and turns y upwards.
          glm::vec2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / static_cast<float>(size),
                      (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / static_cast<float>(size));
          p = {p.x * 2.0f - 1.0f, 1.0f - p.y * 2.0f};
          for (const Layer& l : layers)
            if (l.inside(p)) {
              // Colours are weighted by alpha, so clear samples do not darken an edge.
              sum += glm::vec4(glm::vec3(l.color) * l.color.a, l.color.a);
              break;
            }
        }
      sum /= 16.0f;
      // Divides the weight out again. If 8 of 16 samples are opaque white, the sum is 0.5 in each
      // channel, which gives white with alpha 128; a pixel without coverage avoids the division by
      // zero.
      glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      uint8_t* px = &t->pixels[static_cast<size_t>((y * size + x) * 4)];
      for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(std::lround(glm::clamp(rgb[c], 0.0f, 1.0f) * 255.0f));
      px[3] = static_cast<uint8_t>(std::lround(sum.a * 255.0f));
    }
  return t;
}

// Even-odd test: a ray from the point towards larger x flips the result at each edge it crosses.
// An edge is considered only if its ends lie on different sides of p.y, so a horizontal edge never
// reaches the division. `pts` must not be empty.
bool InPolygon(const std::vector<glm::vec2>& pts, glm::vec2 p) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      in = !in;
  return in;
}

// The point is divided by `scale`, which enlarges the shape by that factor.
auto Polygon(std::vector<glm::vec2> pts, float scale = 1.0f) {
  return [pts, scale](glm::vec2 p) { return InPolygon(pts, p / scale); };
}
auto Disc(float r, glm::vec2 c = {0, 0}) {
  return [r, c](glm::vec2 p) { return glm::dot(p - c, p - c) <= r * r; };
}
auto Box(glm::vec2 lo, glm::vec2 hi) {
  return [lo, hi](glm::vec2 p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; };
}

// Ten corners in steps of 36 degrees from the top, alternating between tip and notch. For an outer
// radius of 0.6 the notches lie at 0.27 and the top tip at y = 0.56, after the small shift down
// that balances the star's taller upper half.
std::vector<glm::vec2> StarPoints(float outer) {
  std::vector<glm::vec2> p;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? outer : outer * 0.45f;
    float a = 3.14159265f / 2.0f + static_cast<float>(i) * 3.14159265f / 5.0f;
    p.push_back({std::cos(a) * r, std::sin(a) * r - 0.04f});
  }
  return p;
}

// The curve (x^2 + y^2 - 1)^3 = x^2 y^3, with points inside where the difference is not positive.
// Multiplying the point by 1.9 shrinks the heart to fit on a disc, and the added 0.2 lowers it by
// about 0.1.
bool Heart(glm::vec2 p) {
  p = p * 1.9f + glm::vec2(0.0f, 0.2f);
  float a = p.x * p.x + p.y * p.y - 1.0f;
  return a * a * a - p.x * p.x * p.y * p.y * p.y <= 0.0f;
}

// Bump when any drawing here changes: pictures kept on disk are then painted again.
constexpr int kArtVersion = 1;

// Changing a drawing without raising kArtVersion would leave the stored picture in use.
void Register(const char* name, std::function<std::shared_ptr<engine::Texture>()> paint, glm::vec2 size) {
  engine::PictureCache::RegisterSprite(name, size, kArtVersion, std::move(paint));
}

// A task icon: a white glyph on a disc of the kind's colour.
void TaskIcon(const char* name, const glm::vec4& disc, std::function<bool(glm::vec2)> glyph) {
  // The glyph must come before the disc, which covers it completely and would otherwise hide it.
  Register(name, [=] { return Paint(96, {{glm::vec4(1.0f), glyph}, {disc, Disc(1.0f)}}); }, {84, 84});
}

}  // namespace

void ListArt::RegisterSprites() {
  // The default avatar is registered last, so its presence means the others are there too. Keep it
  // last when adding icons.
  if (engine::Sprites::Exists(kDefaultAvatar)) return;
  const glm::vec4 violet(0.48f, 0.36f, 0.95f, 1.0f), blue(0.22f, 0.52f, 0.98f, 1.0f);
  TaskIcon(kTaskIcons[0], violet, [](glm::vec2 p) {  // a note
    // Dividing by the two radii turns the ellipse into a unit circle, so the same distance test
    // works for the slanted proportions of the note's head.
    glm::vec2 head = (p - glm::vec2(-0.15f, -0.35f)) / glm::vec2(0.26f, 0.2f);
    return glm::dot(head, head) <= 1.0f || Box({0.04f, -0.35f}, {0.14f, 0.5f})(p) ||
           Box({0.04f, 0.34f}, {0.42f, 0.5f})(p);
  });
  TaskIcon(kTaskIcons[1], blue, [](glm::vec2 p) {  // a podium
    return Box({-0.55f, -0.45f}, {-0.2f, 0.05f})(p) || Box({-0.17f, -0.45f}, {0.17f, 0.45f})(p) ||
           Box({0.2f, -0.45f}, {0.55f, -0.12f})(p);
  });
  TaskIcon(kTaskIcons[2], UIStyle::kPink, Polygon({{-0.3f, 0.45f}, {0.5f, 0.0f}, {-0.3f, -0.45f}}));  // play
  TaskIcon(kTaskIcons[3], UIStyle::kDanger, Heart);
  TaskIcon(kTaskIcons[4], glm::vec4(0.95f, 0.62f, 0.1f, 1.0f), Polygon(StarPoints(0.6f)));
  TaskIcon(kTaskIcons[5], glm::vec4(0.1f, 0.7f, 0.75f, 1.0f),
           Polygon({{-0.55f, -0.4f},
                    {-0.55f, 0.35f},
                    {-0.28f, 0.05f},
                    {0.0f, 0.45f},
                    {0.28f, 0.05f},
                    {0.55f, 0.35f},
                    {0.55f, -0.4f}}));  // a crown
  Register(kEnergy,
           [=] {
             return Paint(64, {{glm::vec4(0.45f, 1.0f, 0.55f, 1.0f), Polygon({{0.2f, 0.95f},
                                                                              {-0.55f, -0.1f},
                                                                              {-0.05f, -0.1f},
                                                                              {-0.25f, -0.95f},
                                                                              {0.55f, 0.15f},
                                                                              {0.05f, 0.15f}})}});
           },
           {34, 34});
  Register(
      kDone,
      [=] {
        return Paint(
            96,
            {{glm::vec4(0.05f, 0.07f, 0.14f, 1.0f),
              Polygon(
                  {{-0.5f, 0.05f}, {-0.32f, 0.23f}, {-0.12f, 0.02f}, {0.34f, 0.5f}, {0.52f, 0.32f}, {-0.12f, -0.36f}})},
             {UIStyle::kTeal, Disc(1.0f)}});
      },
      {72, 72});
  const glm::vec4 medal[3] = {{1.0f, 0.80f, 0.15f, 1.0f}, {0.80f, 0.84f, 0.90f, 1.0f}, {0.85f, 0.55f, 0.30f, 1.0f}};
  for (size_t i = 0; i < 3; ++i) {
    // The rim is the medal's colour at 70 percent, so gold (1.0, 0.8, 0.15) becomes (0.7, 0.56,
    // 0.105). It shows between radius 0.78 and 1, where the brighter disc ends.
    glm::vec4 dark(glm::vec3(medal[i]) * 0.7f, 1.0f);
    Register(kMedals[i],
             [=] {
               return Paint(96, {{glm::vec4(1.0f, 1.0f, 1.0f, 0.9f), Polygon(StarPoints(0.42f))},
                                 {medal[i], Disc(0.78f)},
                                 {dark, Disc(1.0f)}});
             },
             {60, 60});
  }
  Register(kDefaultAvatar,
           [=] {
             return Paint(96, {{glm::vec4(0.78f, 0.82f, 0.95f, 1.0f), Disc(0.36f, {0.0f, 0.22f})},
                               {glm::vec4(0.78f, 0.82f, 0.95f, 1.0f),
                                [](glm::vec2 p) {
                                  // A circle around (0, -0.95) with radius of about 0.74, the root
                                  // of 0.55. Its top is near y = -0.21, just under the head, which
                                  // ends at 0.22 - 0.36 = -0.14.
                                  return p.y < -0.2f &&
                                         glm::dot(p + glm::vec2(0, 0.95f), p + glm::vec2(0, 0.95f)) < 0.55f;
                                }},
                               {UIStyle::kSecondary, Disc(1.0f)}});
           },
           {72, 72});
}

// Uses the same rounding as the song covers, so a loaded avatar has the disc shape of the drawn
// one.
std::string ListArt::AvatarSprite(const std::string& path, const std::string& fallback) {
  return engine::SpriteLoader::LoadResource(path, &SongListArt::RoundCover) ? path : fallback;
}

}  // namespace tempodash
