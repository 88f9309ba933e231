#pragma once
// A small RGBA canvas for the house-ad art: gradients, anti-aliased discs,
// rings and rounded boxes, soft glows and text stamped from the game's fonts.
// Colours are 0..1 floats; drawing blends "over" what is there.
#include <string>
#include <vector>

namespace tempodash::tools::housead {

struct Rgb {
  float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Hex(unsigned c);

// A line of text rendered once (white, as coverage) to be stamped at any scale.
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<float> alpha;  // rows top first
  // Renders `text` with DejaVu Sans (bold or regular) at `pixelSize`; empty when the font is missing.
  static TextMask Render(const std::string& text, int pixelSize, bool bold);
};

class Raster {
 public:
  Raster(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }
  // Straight RGBA8, rows top first.
  std::vector<unsigned char> Rgba() const;
  std::string Png() const;

  void Blend(int x, int y, Rgb c, float a);
  void Add(int x, int y, Rgb c, float a);
  // A vertical gradient over the whole canvas, replacing what is there (alpha 1).
  void VerticalGradient(Rgb top, Rgb bottom);
  void Disc(float cx, float cy, float r, Rgb c, float a = 1.0f);
  // A disc lit from the upper left: `lit` at the highlight, `dark` at the rim.
  void Sphere(float cx, float cy, float r, Rgb lit, Rgb mid, Rgb dark, float a = 1.0f);
  void Ring(float cx, float cy, float r, float width, Rgb c, float a = 1.0f);
  // A soft light falling off from the centre over `r`, added to the picture.
  void Glow(float cx, float cy, float r, Rgb c, float strength);
  void RoundedBox(float x0, float y0, float x1, float y1, float radius, Rgb c, float a = 1.0f);
  // A rounded box filled with a vertical gradient.
  void RoundedGradient(float x0, float y0, float x1, float y1, float radius, Rgb top, Rgb bottom, float a = 1.0f);
  void RoundedOutline(float x0, float y0, float x1, float y1, float radius, float width, Rgb c, float a = 1.0f);
  // Stamps `text` centred on (cx, cy), `scale` times its rendered size.
  void Text(const TextMask& text, float cx, float cy, Rgb c, float a = 1.0f, float scale = 1.0f);
  // The same, left-aligned at x.
  void TextLeft(const TextMask& text, float x, float cy, Rgb c, float a = 1.0f, float scale = 1.0f);
  // Clears to transparent.
  void Clear();

 private:
  float BoxDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) const;
  int w_, h_;
  std::vector<float> px_;  // r, g, b, a
};

}  // namespace tempodash::tools::housead
