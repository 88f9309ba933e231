/*
 * Paints a square cover from a song's colours, motif number and seed, and saves it as a PNG. Each
 * pixel's colour is computed on its own from its position: a sky gradient, then the motif drawn
 * from back to front, then a vignette. Painting adds grain and converts to bytes; writing encodes
 * these in memory first, so an encoding failure never touches the target file. Both failure paths
 * set the error text and return false.
 */
#include "tools/synth/CoverArt.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/io/FileUtil.h"
#include "tools/synth/Rng.h"

namespace tempodash::tools::synth {

namespace {

struct Rgb {
  float r, g, b;
};

Rgb FromHex(uint32_t c) { return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Adds light without an upper limit; sums above 1 are cut only when Paint converts to bytes.
Rgb Add(Rgb a, Rgb b, float t) { return {a.r + b.r * t, a.g + b.g * t, a.b + b.b * t}; }
// 1 inside, 0 outside, one pixel of soft edge (d = signed distance in pixels, negative inside).
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

constexpr float kPi = std::numbers::pi_v<float>;

// Colour of one pixel; x, y in pixels, origin top left.
Rgb Shade(const SongDesign& s, float x, float y) {
  // Most positions scale with the image size, but widths given as plain numbers, such as stripes,
  // glows and wave heights, are pixels and keep their size if kSize changes.
  const float n = CoverArt::kSize;
  const Rgb top = FromHex(s.cover.skyTop), bottom = FromHex(s.cover.skyBottom);
  const Rgb a1 = FromHex(s.cover.accent), a2 = FromHex(s.cover.accent2);
  const float u = x / n, v = y / n;
  Rgb c = Mix(top, bottom, std::pow(v, 1.4f));
  const float cx = n * 0.5f, horizon = n * 0.62f;
  switch (s.cover.motif) {
    case 0: {  // striped sun over a glowing perspective grid
      float d = std::hypot(x - cx, y - n * 0.45f) - n * 0.26f;
      // Cuts gaps into the sun's lower half that widen downwards: 4 of every 22 pixels at its
      // centre line, 12 of 22 a hundred pixels below.
      float stripes = (y > n * 0.45f && std::fmod(y, 22.0f) < 4.0f + (y - n * 0.45f) * 0.08f) ? 0.0f : 1.0f;
      // The blend runs from 0 at the sun's top edge (0.45 - 0.26 = 0.19) to 1 at its bottom edge
      // (0.71).
      c = Mix(c, Mix(a2, bottom, (y - n * 0.19f) / (n * 0.52f)), Cover(d) * stripes);
      c = Add(c, a2, 0.35f * std::exp(-std::max(d, 0.0f) / 40.0f));
      // The floor is painted after the sun and mostly covers the part that reaches below the
      // horizon.
      if (y > horizon) {
        c = Mix(c, top, 0.85f);
        float depth = (y - horizon) / (n - horizon);
        // The logarithm packs the cross lines near the horizon and spreads them towards the
        // viewer; the offset keeps it finite at depth 0.
        float lineY = std::fabs(std::fmod(std::log(depth + 0.02f) * 6.0f, 1.0f));
        // Lines running away from the viewer lie 3 pixels apart at the horizon and 63 at the
        // bottom edge, which makes them converge.
        float xl = (x - cx) / (depth + 0.05f) / 60.0f;
        float gx = std::fabs(xl - std::round(xl)) * 60.0f * (depth + 0.05f);
        float line = std::max(Cover(gx - 1.0f), Cover((std::min(lineY, 1.0f - lineY)) * 40.0f * depth - 1.0f));
        c = Add(c, a1, line * (0.3f + 0.7f * depth));
      }
      break;
    }
    case 1: {  // low sun over layered waves
      float d = std::hypot(x - n * 0.68f, y - n * 0.42f) - n * 0.15f;
      c = Mix(c, a2, Cover(d));
      c = Add(c, a2, 0.3f * std::exp(-std::max(d, 0.0f) / 60.0f));
      for (int k = 0; k < 5; ++k) {
        float base = n * (0.55f + 0.09f * k);
        float wave = base + 14.0f * std::sin(u * 2 * kPi * (1.5f + 0.4f * k) + k * 1.7f);
        Rgb col = Mix(a1, top, 0.15f + 0.17f * k);
        // Covers everything below the wave line, so each later, lower wave overlaps the one before
        // it.
        c = Mix(c, col, Cover(wave - y) * 0.9f);
      }
      break;
    }
    case 2: {  // rising flame tongues
      for (int k = 0; k < 9; ++k) {
        float fx = n * (0.08f + 0.105f * k);
        float h = n * (0.35f + 0.25f * std::fabs(std::sin(k * 2.3f)));
        float t = std::clamp((n - y) / h, 0.0f, 1.0f);
        float sway = 18.0f * std::sin(t * 4.0f + k);
        float half = 34.0f * (1.0f - t) * (1.0f - t) + 2.0f;
        float d = std::fabs(x - fx - sway) - half;
        // Above the tip t stays at 1 and the half width at 2, so without this cut a thin line
        // would run on to the top of the image.
        if (y < n - h) d = 1e9f;
        c = Mix(c, Mix(a1, a2, t), Cover(d) * 0.85f);
      }
      c = Add(c, a1, 0.25f * v * v);
      break;
    }
    case 3: {  // ice peaks under a pale aurora
      float aurora = std::exp(-std::pow((y - n * (0.25f + 0.06f * std::sin(u * 6.0f))) / 30.0f, 2.0f));
      c = Add(c, a2, 0.45f * aurora);
      for (int k = 0; k < 4; ++k) {
        float px = n * (0.15f + 0.25f * k + 0.05f * std::sin(k * 3.1f));
        float peak = n * (0.38f + 0.08f * (k % 2));
        float slope = 1.1f + 0.2f * (k % 3);
        // Measured straight down from the ridge, so it is negative inside the mountain.
        float d = peak + std::fabs(x - px) * slope - y;
        Rgb col = Mix(a1, top, 0.25f + 0.15f * k);
        c = Mix(c, (x < px ? Mix(col, top, 0.3f) : col), Cover(d));
      }
      break;
    }
    case 4: {  // sun with turning rays
      float dx = x - cx, dy = y - n * 0.55f;
      float ang = std::atan2(dy, dx);
      float r = std::hypot(dx, dy);
      // A whole number of rays is needed for the pattern to join up where atan2 jumps from pi to
      // -pi.
      float ray = 0.5f + 0.5f * std::cos(ang * 14.0f);
      c = Add(c, a2, 0.35f * ray * std::exp(-r / 260.0f));
      c = Mix(c, a1, Cover(r - n * 0.2f));
      c = Mix(c, a2, Cover(r - n * 0.13f) * 0.7f);
      float sea = n * 0.72f;
      if (y > sea) c = Mix(c, Mix(top, a2, 0.25f * std::fabs(std::sin(y * 0.6f + x * 0.02f))), 0.8f);
      break;
    }
    default: {  // ringed planet among stars
      // Restarted with the same seed for every pixel, so all pixels agree on the same 70 stars.
      Rng rng(s.seed);
      for (int k = 0; k < 70; ++k) {
        float sx = static_cast<float>(rng.Range(0, n)), sy = static_cast<float>(rng.Range(0, n));
        float size = static_cast<float>(rng.Range(0.6, 2.2));
        c = Add(c, a2, Cover(std::hypot(x - sx, y - sy) - size));
      }
      float dx = x - cx, dy = y - n * 0.5f;
      float ring = std::fabs(std::hypot(dx, dy * 3.2f) - n * 0.36f) - 7.0f;
      float planet = std::hypot(dx, dy) - n * 0.2f;
      bool behind = dy < 0.0f;
      // The ring's upper half is drawn before the planet and its lower half after it, so it seems
      // to pass around.
      if (behind) c = Mix(c, a1, Cover(ring) * 0.9f);
      float lit = std::clamp(0.5f - (dx + dy) / (n * 0.4f), 0.0f, 1.0f);
      c = Mix(c, Mix(Mix(top, a1, 0.55f), a2, lit * 0.6f), Cover(planet));
      if (!behind) c = Mix(c, a1, Cover(ring) * 0.9f);
      break;
    }
  }
  // Vignette draws the eye to the middle.
  float vig = std::hypot(u - 0.5f, v - 0.5f);
  // Darkening starts 0.45 image widths from the centre and reaches about 31 percent in the
  // corners.
  return Mix(c, {0, 0, 0}, std::clamp((vig - 0.45f) * 1.2f, 0.0f, 0.6f));
}

void WritePng(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::vector<unsigned char> CoverArt::Paint(const SongDesign& song) {
  std::vector<unsigned char> pixels(static_cast<size_t>(kSize) * kSize * 3);
  Rng grain(song.seed ^ 0xC0FFEEu);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Rgb c = Shade(song, x + 0.5f, y + 0.5f);
      // One draw serves all three channels, so the grain changes brightness by up to about 4
      // levels of 255 rather than tinting the pixel.
      float g = static_cast<float>(grain.Range(-0.015, 0.015));
      size_t i = (static_cast<size_t>(y) * kSize + x) * 3;
      // Adding 0.5 makes the truncating cast round, and the clamp keeps the value within what a
      // byte can hold.
      pixels[i] = static_cast<unsigned char>(std::clamp((c.r + g) * 255.0f + 0.5f, 0.0f, 255.0f));
      pixels[i + 1] = static_cast<unsigned char>(std::clamp((c.g + g) * 255.0f + 0.5f, 0.0f, 255.0f));
      pixels[i + 2] = static_cast<unsigned char>(std::clamp((c.b + g) * 255.0f + 0.5f, 0.0f, 255.0f));
    }
  return pixels;
}

bool CoverArt::Write(const std::string& path, const SongDesign& song, std::string& error) {
  std::vector<unsigned char> pixels = Paint(song);
  std::string png;
  if (!stbi_write_png_to_func(WritePng, &png, kSize, kSize, 3, pixels.data(), kSize * 3)) {
    error = "cannot encode the cover of " + song.name;
    return false;
  }
  if (!engine::FileUtil::WriteAtomic(path, png)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace tempodash::tools::synth
