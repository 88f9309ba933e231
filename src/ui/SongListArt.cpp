/*
 * Supplies the pictures of the song list: icons painted from shape tests, and covers cut to discs.
 * RegisterSprites gives the picture cache a painter for each icon and for the default cover. For a
 * song's own cover, FindCover tells where the picture is, and SwapCover loads it, rounds it and
 * registers it under a name the caller holds. That name must be handed back, through SwapCover or
 * ReleaseCover, for the sprite to be unregistered.
 */
#include "ui/SongListArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "engine/io/PictureCache.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLoader.h"
#include "ui/UIStyle.h"

namespace tempodash {

namespace {

// Coverage of `inside` over each pixel (4 x 4 samples), in a -1..1 square with y up.
using Shape = std::function<bool(glm::vec2)>;

// One colour for the whole picture, with the shape carried by alpha alone. Uncovered pixels keep
// the colour too, so smoothing across an edge does not pull in black.
std::shared_ptr<engine::Texture> Paint(int size, const glm::vec4& color, const Shape& inside) {
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = size;
  t->pixels.assign(static_cast<size_t>(size * size * 4), 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          glm::vec2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / static_cast<float>(size),
                      (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / static_cast<float>(size));
          // Maps 0..1 over the picture to -1..1 and flips y, because pixel rows run downwards
          // while the shapes have y up.
          if (inside({p.x * 2.0f - 1.0f, 1.0f - p.y * 2.0f})) ++hits;
        }
      uint8_t* px = &t->pixels[static_cast<size_t>((y * size + x) * 4)];
      px[0] = static_cast<uint8_t>(std::lround(color.r * 255.0f));
      px[1] = static_cast<uint8_t>(std::lround(color.g * 255.0f));
      px[2] = static_cast<uint8_t>(std::lround(color.b * 255.0f));
      // Alpha follows the share of samples hit: a colour alpha of 0.7 with 8 of 16 hits gives 89.
      px[3] = static_cast<uint8_t>(std::lround(color.a * 255.0f * static_cast<float>(hits) / 16.0f));
    }
  return t;
}

// Counts the edges crossed by a ray towards larger x; an odd number means inside. The first
// condition skips horizontal edges, which would divide by zero.
bool InPolygon(const glm::vec2* pts, int n, glm::vec2 p) {
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++)
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      in = !in;
  return in;
}

// Tips and notches alternate every 36 degrees, starting at the top. A star reaches 1.0 upwards but
// only about 0.81 downwards, so it is lowered by 0.06 to sit nearer the middle.
std::array<glm::vec2, 10> StarPoints(float outer) {
  std::array<glm::vec2, 10> p{};
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? outer : outer * 0.45f;
    float a = 3.14159265f / 2.0f + static_cast<float>(i) * 3.14159265f / 5.0f;
    p[static_cast<size_t>(i)] = {std::cos(a) * r, std::sin(a) * r - 0.06f};
  }
  return p;
}

// The outline is the full star minus one of 0.62 its size. Both get the same downward shift, so
// the band stays centred. The points are computed once here and copied into the returned test.
Shape Star(bool outline) {
  auto outer = StarPoints(1.0f), inner = StarPoints(0.62f);
  return [outer, inner, outline](glm::vec2 p) {
    bool in = InPolygon(outer.data(), 10, p);
    return outline ? in && !InPolygon(inner.data(), 10, p) : in;
  };
}

// Inside is where (x^2 + y^2 - 1)^3 - x^2 y^3 is not positive. The factor 1.18 shrinks the heart
// to fit the square and the offset lowers it by about 0.1.
bool Heart(glm::vec2 p) {
  p = p * 1.18f + glm::vec2(0.0f, 0.12f);
  float a = p.x * p.x + p.y * p.y - 1.0f;
  return a * a * a - p.x * p.x * p.y * p.y * p.y <= 0.0f;
}

// Scaling the point by 1.45 tests a heart about 0.69 times as large, which is cut out to leave the
// ring.
bool HeartRing(glm::vec2 p) { return Heart(p) && !Heart(p * 1.45f); }

bool Triangle(glm::vec2 p) {
  const glm::vec2 pts[3] = {{-0.55f, 0.75f}, {0.8f, 0.0f}, {-0.55f, -0.75f}};
  return InPolygon(pts, 3, p);
}

bool Box(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

bool Podium(glm::vec2 p) {
  return Box(p, {-0.95f, -0.8f}, {-0.35f, 0.05f}) || Box(p, {-0.3f, -0.8f}, {0.3f, 0.7f}) ||
         Box(p, {0.35f, -0.8f}, {0.95f, -0.2f});
}

bool Note(glm::vec2 p) {
  // Dividing by the radii 0.42 and 0.32 lets a plain unit-circle test describe the oval head.
  glm::vec2 head = (p - glm::vec2(-0.25f, -0.55f)) / glm::vec2(0.42f, 0.32f);
  bool stem = Box(p, {0.05f, -0.55f}, {0.2f, 0.85f});
  bool flag = Box(p, {0.05f, 0.55f}, {0.65f, 0.85f}) || Box(p, {0.5f, 0.2f}, {0.65f, 0.85f});
  return glm::dot(head, head) <= 1.0f || stem || flag;
}

bool Pause(glm::vec2 p) { return Box(p, {-0.6f, -0.75f}, {-0.15f, 0.75f}) || Box(p, {0.15f, -0.75f}, {0.6f, 0.75f}); }

bool Disc(glm::vec2 p) { return glm::dot(p, p) <= 1.0f; }

// Bump when any drawing here changes: pictures kept on disk are then painted again.
constexpr int kArtVersion = 1;

void Register(const char* name, std::function<std::shared_ptr<engine::Texture>()> paint, glm::vec2 size) {
  engine::PictureCache::RegisterSprite(name, size, kArtVersion, std::move(paint));
}

// A dusk-coloured vinyl look for songs whose cover has not arrived.
std::shared_ptr<engine::Texture> DefaultCover() {
  const int n = 128;
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = n;
  t->pixels.assign(static_cast<size_t>(n * n * 4), 0);
  const glm::vec3 top(0.36f, 0.18f, 0.55f), bottom(0.08f, 0.45f, 0.55f);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float fy = static_cast<float>(y) / static_cast<float>(n - 1);
      glm::vec3 c = glm::mix(top, bottom, fy);
      // Centres the coordinates, so that r is 0 in the middle and 1 at the middle of each side.
      glm::vec2 p(static_cast<float>(x) / static_cast<float>(n - 1) * 2.0f - 1.0f, fy * 2.0f - 1.0f);
      float r = glm::length(p);
      // The pattern repeats every 1/14 of the radius, and the first 12 percent of each step is
      // darkened.
      if (std::fmod(r * 14.0f, 1.0f) < 0.12f) c *= 0.8f;  // grooves
      // Comes after the grooves so that the label covers them in a flat colour.
      if (r < 0.28f) c = glm::vec3(UIStyle::kTeal);  // label
      uint8_t* px = &t->pixels[static_cast<size_t>((y * n + x) * 4)];
      px[0] = static_cast<uint8_t>(c.r * 255.0f);
      px[1] = static_cast<uint8_t>(c.g * 255.0f);
      px[2] = static_cast<uint8_t>(c.b * 255.0f);
      px[3] = 255;
    }
  // The square was painted opaque; this clears the corners and adds the same rim as on real
  // covers.
  SongListArt::RoundCover(*t);
  return t;
}

}  // namespace

void SongListArt::RegisterSprites() {
  // The default cover is registered last, so finding it means the icons before it are registered
  // as well. New entries belong above it.
  if (engine::Sprites::Exists(kDefaultCover)) return;
  const glm::vec4 white(1.0f);
  const glm::vec2 star(40.0f, 40.0f), icon(40.0f, 40.0f);
  Register(
      kStarEmpty, [=] { return Paint(64, glm::vec4(glm::vec3(UIStyle::kTextMuted), 0.7f), Star(true)); }, star);
  Register(
      kStar, [=] { return Paint(64, UIStyle::kGold, Star(false)); }, star);
  Register(
      kStarFull, [=] { return Paint(64, UIStyle::kYellow, Star(false)); }, star);
  Register(
      kStarSecond, [=] { return Paint(64, UIStyle::kCyan, Star(false)); }, star);
  Register(
      kHeartOff, [=] { return Paint(64, glm::vec4(glm::vec3(UIStyle::kTextMuted), 1.0f), HeartRing); }, icon);
  Register(
      kHeartOn, [=] { return Paint(64, UIStyle::kPink, Heart); }, icon);
  Register(kPlay, [=] { return Paint(64, glm::vec4(0.05f, 0.07f, 0.14f, 1.0f), Triangle); }, {34, 34});
  Register(
      kRank, [=] { return Paint(64, white, Podium); }, icon);
  Register(kListen, [=] { return Paint(64, white, Note); }, {44, 44});
  Register(kPause, [=] { return Paint(64, white, Pause); }, {40, 40});
  Register(kCoin, [=] { return Paint(64, UIStyle::kGold, Disc); }, {34, 34});
  Register(kDefaultCover, DefaultCover, {128, 128});
}

// Changes the pixels in place and is meant to run once per picture: a second pass would lighten
// the rim again and thin the soft edge further. A picture that is not square keeps its size and
// gets a centred disc as wide as its shorter side.
void SongListArt::RoundCover(engine::Texture& cover) {
  const int w = cover.width, h = cover.height;
  // Skips pictures without area or with fewer than four bytes per pixel, which the loop would read
  // past.
  if (w <= 0 || h <= 0 || cover.pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return;
  const float radius = static_cast<float>(std::min(w, h)) * 0.5f;
  const glm::vec2 centre(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Measured from the pixel's centre, hence the halves, so the disc is symmetrical.
      float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre);
      uint8_t* px = &cover.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      // Full inside, falling to 0 at the radius: with radius 64, a distance of 63.25 gives 0.75.
      float edge = std::clamp(radius - d, 0.0f, 1.0f);  // one pixel of soft edge
      float rimWidth = radius * 0.04f;
      if (d > radius - rimWidth && d <= radius) {  // a faint light rim sets the disc off the panel
        // Mixes 40 percent white into the colour, so 100 becomes 162. With radius 64 the rim is
        // 2.56 pixels wide.
        for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(std::min(255.0f, px[c] * 0.6f + 255.0f * 0.4f));
      }
      // Multiplies the existing alpha, so parts of the cover that were already transparent stay
      // so.
      px[3] = static_cast<uint8_t>(static_cast<float>(px[3]) * edge);
    }
}

// Returns a rounded cover, or null if the file gives no usable picture. With `deleteBroken` the
// unusable file is removed too, so FindCover will then report the cover as one to fetch.
std::shared_ptr<engine::Texture> SongListArt::LoadCover(const std::string& path, bool deleteBroken) {
  std::optional<engine::Sprite> sprite = engine::SpriteLoader::FromFile(path);
  // A picture with either side exactly 8 pixels long counts as broken, even if it decoded.
  const bool broken = !sprite || !sprite->texture || sprite->texture->width == 8 || sprite->texture->height == 8;
  if (broken) {
    if (deleteBroken) {
      std::error_code ec;
      // The error code form does not throw, so a file that is missing or cannot be removed is
      // simply left.
      std::filesystem::remove(path, ec);
    }
    return nullptr;
  }
  // Rounds a copy, leaving the texture that belongs to the loaded sprite unchanged.
  auto texture = std::make_shared<engine::Texture>(*sprite->texture);
  RoundCover(*texture);
  return texture;
}

// Releases the cover in `held` and returns the sprite name to show. The fallback is returned but
// not stored in `held`, so a later release cannot unregister that shared sprite.
std::string SongListArt::SwapCover(std::string& held, const std::string& path, bool deleteBroken,
                                   const std::string& prefix, const std::string& fallback) {
  std::shared_ptr<engine::Texture> cover = LoadCover(path, deleteBroken);
  ReleaseCover(held);
  if (!cover) return fallback;
  // The number grows with each cover, so a new one never takes the name of an older one, even for
  // the same song.
  static int nextCoverId = 0;
  held = prefix + std::to_string(++nextCoverId);
  engine::Sprites::Register(engine::SpriteLoader::FromTexture(held, std::move(cover)));
  return held;
}

// An empty name means nothing is held. Clearing the name afterwards makes a second call harmless.
void SongListArt::ReleaseCover(std::string& held) {
  if (held.empty()) return;
  engine::Sprites::Unregister(held);
  held.clear();
}

std::string SongListArt::CoverFile(int songId) {
  return engine::Application::persistentDataPath() + "/pictures/" + std::to_string(songId) + ".png";
}

// Tries the built-in picture first, then the stored file. The file path is filled in for all three
// kinds, so a caller told to fetch also knows where FindCover will look for the result.
SongListArt::CoverSource SongListArt::FindCover(int songId) {
  std::string builtIn = "Pictures/" + std::to_string(songId);
  std::string file = CoverFile(songId);
  if (engine::SpriteLoader::LoadResource(builtIn, RoundCover)) return {CoverSource::Kind::BuiltIn, builtIn, file};
  if (engine::FileUtil::Exists(file)) return {CoverSource::Kind::OnDevice, {}, file};
  return {CoverSource::Kind::ToFetch, {}, file};
}

}  // namespace tempodash
