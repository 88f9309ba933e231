/*
 * Draws shapes and text into a float RGBA canvas and turns the result into 8-bit pixels or PNG
 * bytes. Discs, spheres, rings and boxes walk the pixels around the shape, turn the distance from
 * each pixel centre to the edge into a coverage of 0 to 1, and hand that to Blend, which clips to
 * the canvas; text samples its coverage from a mask rendered beforehand. Glow and VerticalGradient
 * write pixels directly and keep to the bounds themselves. Colour sums may pass 1 while drawing
 * and are clamped only on export by Rgba, which Png builds on.
 */
#include "tools/housead/Raster.h"

#include <SDL_ttf.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace tempodash::tools::housead {

namespace {
float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

// t is not clamped here, so a value outside 0..1 runs past the two colours; the callers below
// clamp it first.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Takes 0xRRGGBB, so 0xFF8000 becomes about (1, 0.502, 0); bits above the low 24 are ignored.
Rgb Hex(unsigned c) {
  return {static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
          static_cast<float>(c & 0xFF) / 255.0f};
}

// Each failure returns a mask with no pixels and width 0, which Text takes as nothing to draw, so
// a missing font costs the words but not the picture.
TextMask TextMask::Render(const std::string& text, int pixelSize, bool bold) {
  TextMask mask;
  if (!TTF_WasInit() && TTF_Init() != 0) return mask;
  const std::string file = engine::Font::FilePath(bold ? engine::FontStyle::Bold : engine::FontStyle::Regular);
  if (file.empty()) return mask;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) return mask;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
      SDL_LockSurface(argb);
      mask.width = argb->w;
      mask.height = argb->h;
      mask.alpha.resize(static_cast<size_t>(argb->w * argb->h));
      for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch in bytes, because a surface may pad its rows beyond width * 4.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        // The top byte of an ARGB8888 pixel is its alpha. Only that is kept, as the colour is
        // chosen when the mask is stamped.
        for (int x = 0; x < argb->w; ++x)
          mask.alpha[static_cast<size_t>(y * argb->w + x)] = static_cast<float>(row[x] >> 24) / 255.0f;
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(rendered);
  }
  TTF_CloseFont(font);
  return mask;
}

Raster::Raster(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width * height * 4), 0.0f) {}

void Raster::Clear() { std::fill(px_.begin(), px_.end(), 0.0f); }

std::vector<unsigned char> Raster::Rgba() const {
  // The clamp is needed because Add and Glow can push a channel above 1. A value of 0.5 gives
  // 127.5 and rounds to 128.
  std::vector<unsigned char> out(px_.size());
  for (size_t i = 0; i < px_.size(); ++i)
    out[i] = static_cast<unsigned char>(std::lround(std::clamp(px_[i], 0.0f, 1.0f) * 255.0f));
  return out;
}

std::string Raster::Png() const {
  std::vector<unsigned char> rgba = Rgba();
  std::string bytes;
  stbi_write_png_to_func(Append, &bytes, w_, h_, 4, rgba.data(), w_ * 4);
  return bytes;
}

// Lays a colour over the pixel with straight, not premultiplied, alpha. Half-opaque over
// half-opaque gives alpha 0.5 + 0.5 * 0.5 = 0.75, with the new colour weighing 0.5 / 0.75, two
// thirds, and the old one a third. Pixels off the canvas are ignored, so shape loops may overrun
// the edges.
void Raster::Blend(int x, int y, Rgb c, float a) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0.0f) return;
  a = std::min(a, 1.0f);
  float* p = &px_[static_cast<size_t>((y * w_ + x) * 4)];
  const float outA = a + p[3] * (1.0f - a);
  if (outA <= 0.0f) return;
  const float k = p[3] * (1.0f - a);
  p[0] = (c.r * a + p[0] * k) / outA;
  p[1] = (c.g * a + p[1] * k) / outA;
  p[2] = (c.b * a + p[2] * k) / outA;
  p[3] = outA;
}

// Sums light onto the pixel without a limit on the colour. Alpha is raised to at least a but does
// not build up, so two additions of 0.3 leave it at 0.3 on an empty canvas.
void Raster::Add(int x, int y, Rgb c, float a) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0.0f) return;
  float* p = &px_[static_cast<size_t>((y * w_ + x) * 4)];
  p[0] += c.r * a;
  p[1] += c.g * a;
  p[2] += c.b * a;
  p[3] = std::max(p[3], std::min(1.0f, a));
}

void Raster::VerticalGradient(Rgb top, Rgb bottom) {
  for (int y = 0; y < h_; ++y) {
    // Dividing by h_ - 1 makes the last row exactly `bottom`; the max keeps a canvas of one row
    // from dividing by zero.
    const Rgb c = Mix(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(1, h_ - 1)));
    for (int x = 0; x < w_; ++x) {
      float* p = &px_[static_cast<size_t>((y * w_ + x) * 4)];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 1.0f;
    }
  }
}

void Raster::Disc(float cx, float cy, float r, Rgb c, float a) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x)
      Blend(x, y, c, a * Coverage(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r));
}

void Raster::Sphere(float cx, float cy, float r, Rgb lit, Rgb mid, Rgb dark, float a) {
  const float hx = cx - r * 0.38f, hy = cy - r * 0.42f;
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float cover = Coverage(std::hypot(px - cx, py - cy) - r);
      if (cover <= 0.0f) continue;
      // Shading runs with the distance from the highlight point, not from the centre: lit at 0,
      // mid at 0.45, dark at 1. Both halves of the ramp meet at mid, so no seam shows.
      const float t = std::clamp(std::hypot(px - hx, py - hy) / (r * 1.45f), 0.0f, 1.0f);
      Rgb c = t < 0.45f ? Mix(lit, mid, t / 0.45f) : Mix(mid, dark, (t - 0.45f) / 0.55f);
      // A thin bright rim on the lower right, as if lit from behind.
      const float rim = std::clamp((std::hypot(px - cx, py - cy) - r * 0.86f) / (r * 0.14f), 0.0f, 1.0f) *
                        std::clamp(((px - cx) + (py - cy)) / (r * 1.2f), 0.0f, 1.0f);
      // The rim starts at 86% of the radius and is zero wherever the offsets from the centre sum
      // to 0 or less, which leaves the upper left half without it.
      c = Mix(c, lit, rim * 0.6f);
      // A small white spot that falls off as a bell curve, down to about 37% at 0.16 r from its
      // middle. It is mixed in last so that it lies over shading and rim.
      const float shine =
          std::exp(-std::pow(std::hypot(px - (cx - r * 0.35f), py - (cy - r * 0.4f)) / (r * 0.16f), 2.0f));
      c = Mix(c, {1, 1, 1}, shine * 0.85f);
      Blend(x, y, c, cover * a);
    }
}

// r is the inner radius and the band grows outwards. With r 10 and width 4, a distance of 12 is
// fully covered, while 10 and 14 lie on the edges and get half.
void Raster::Ring(float cx, float cy, float r, float width, Rgb c, float a) {
  const float outer = r + width;
  for (int y = static_cast<int>(cy - outer - 1); y <= static_cast<int>(cy + outer + 1); ++y)
    for (int x = static_cast<int>(cx - outer - 1); x <= static_cast<int>(cx + outer + 1); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      Blend(x, y, c, a * Coverage(std::fabs(d - r - width * 0.5f) - width * 0.5f));
    }
}

// Falls off with the square of the remaining distance, so halfway out a quarter of the strength is
// left. Alpha is not touched: over transparent pixels the light stays invisible until something
// gives them alpha.
void Raster::Glow(float cx, float cy, float r, Rgb c, float strength) {
  for (int y = std::max(0, static_cast<int>(cy - r)); y <= std::min(h_ - 1, static_cast<int>(cy + r)); ++y)
    for (int x = std::max(0, static_cast<int>(cx - r)); x <= std::min(w_ - 1, static_cast<int>(cx + r)); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      if (d >= 1.0f) continue;
      const float f = (1.0f - d) * (1.0f - d);
      float* p = &px_[static_cast<size_t>((y * w_ + x) * 4)];
      p[0] += c.r * f * strength;
      p[1] += c.g * f * strength;
      p[2] += c.b * f * strength;
    }
}

// Measures to the box shrunk by radius, then takes the radius off, which rounds the corners. The
// radius may be at most half the shorter side, or the clamp bounds cross. Inside the shrunk box
// the result stays at -radius, so full coverage needs a radius of at least 0.5.
float Raster::BoxDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) const {
  const float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
  return std::hypot(x - cx, y - cy) - radius;
}

void Raster::RoundedBox(float x0, float y0, float x1, float y1, float radius, Rgb c, float a) {
  RoundedGradient(x0, y0, x1, y1, radius, c, c, a);
}

void Raster::RoundedGradient(float x0, float y0, float x1, float y1, float radius, Rgb top, Rgb bottom, float a) {
  for (int y = static_cast<int>(y0) - 1; y <= static_cast<int>(y1) + 1; ++y)
    for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x1) + 1; ++x) {
      const float cover = Coverage(BoxDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius));
      // The ramp follows the box height, so y1 must be greater than y0; the clamp serves the soft
      // rows just outside the box.
      if (cover > 0.0f) Blend(x, y, Mix(top, bottom, std::clamp((y + 0.5f - y0) / (y1 - y0), 0.0f, 1.0f)), a * cover);
    }
}

void Raster::RoundedOutline(float x0, float y0, float x1, float y1, float radius, float width, Rgb c, float a) {
  for (int y = static_cast<int>(y0) - 1; y <= static_cast<int>(y1) + 1; ++y)
    for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x1) + 1; ++x) {
      // The line lies inside the box, from the edge inwards by width. With radius 10 and width 2
      // the interior distance of -10 gives 8 and no coverage; the radius must exceed the width by
      // half a pixel or more for the middle to stay empty.
      const float d = BoxDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
      Blend(x, y, c, a * Coverage(std::fabs(d + width * 0.5f) - width * 0.5f));
    }
}

void Raster::TextLeft(const TextMask& text, float x, float cy, Rgb c, float a, float scale) {
  Text(text, x + text.width * scale * 0.5f, cy, c, a, scale);
}

void Raster::Text(const TextMask& text, float cx, float cy, Rgb c, float a, float scale) {
  if (text.width == 0 || scale <= 0.0f) return;
  const float w = text.width * scale, h = text.height * scale;
  const float x0 = cx - w * 0.5f, y0 = cy - h * 0.5f;
  for (int y = static_cast<int>(y0) - 1; y <= static_cast<int>(y0 + h) + 1; ++y)
    for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x0 + w) + 1; ++x) {
      // Bilinear sample of the coverage at this pixel's centre.
      const float u = (x + 0.5f - x0) / scale - 0.5f, v = (y + 0.5f - y0) / scale - 0.5f;
      // floor, not a cast, because u is negative at the left edge. At scale 2 with x0 = 10, pixel
      // 10 gives u = -0.25, so iu is -1 and fu 0.75.
      const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
      const float fu = u - iu, fv = v - iv;
      auto at = [&](int i, int j) {
        // Samples outside the mask count as empty, which fades the border of enlarged text and
        // keeps the reads in range.
        if (i < 0 || j < 0 || i >= text.width || j >= text.height) return 0.0f;
        return text.alpha[static_cast<size_t>(j * text.width + i)];
      };
      const float s = (at(iu, iv) * (1 - fu) + at(iu + 1, iv) * fu) * (1 - fv) +
                      (at(iu, iv + 1) * (1 - fu) + at(iu + 1, iv + 1) * fu) * fv;
      Blend(x, y, c, a * s);
    }
}

}  // namespace tempodash::tools::housead
