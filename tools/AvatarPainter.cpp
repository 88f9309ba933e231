/*
 * Draws a robot-like avatar from a number and encodes it as PNG in memory. Paint turns the number
 * into a Look once, then computes each pixel on its own: PaintPixel stacks shapes on a one-pixel
 * Canvas from back to front, so later shapes hide earlier ones. Shapes are signed distances in a
 * 0..1 square with y growing downwards, which makes the drawing independent of the image size.
 * Rounding to bytes happens only after a pixel is complete. PngBytes is a separate step that takes
 * the finished image.
 */
#include "tools/AvatarPainter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace tempodash::tools {

namespace {

struct Vec {
  float x, y;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
float Len(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Channels run from 0 to 255 but stay fractional, so that many soft blends in a row do not add up
// rounding errors.
struct Rgb {
  float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb c, float f) { return {c.r * f, c.g * f, c.b * f}; }
constexpr Rgb kWhite{250, 250, 252};
constexpr Rgb kInk{34, 36, 52};
constexpr Rgb kSteel{150, 158, 172};
constexpr Rgb kBlush{255, 120, 150};

// Friendly body colours and deep badge colours; any pairing reads well.
constexpr std::array<Rgb, 8> kHeadColors{{{255, 112, 97},
                                          {86, 180, 233},
                                          {80, 220, 160},
                                          {250, 204, 60},
                                          {170, 140, 240},
                                          {255, 150, 50},
                                          {200, 208, 220},
                                          {250, 130, 190}}};
// Eight entries match the radix 8 used in LookOf; a ninth would stay unused until that radix and
// kCombinations change too.
constexpr std::array<Rgb, 8> kBadgeColors{{{30, 40, 90},
                                           {20, 110, 120},
                                           {90, 40, 110},
                                           {30, 90, 60},
                                           {120, 30, 60},
                                           {50, 60, 75},
                                           {20, 70, 140},
                                           {130, 80, 20}}};
constexpr std::array<Rgb, 3> kGlowColors{{{57, 250, 253}, {243, 253, 0}, {120, 255, 140}}};

// Signed distances in picture units (0..1); negative inside.
float Circle(Vec p, Vec c, float r) { return Len(p - c) - r; }
// `half` is the full outer size, rounding included, since `round` is taken off here and given back
// at the end. For half.x 0.29 and round 0.09, a point on the right edge level with the centre has
// qx = 0.09 and a negative qy, giving 0.09 - 0.09 = 0.
float Box(Vec p, Vec c, Vec half, float round) {
  float qx = std::fabs(p.x - c.x) - half.x + round;
  float qy = std::fabs(p.y - c.y) - half.y + round;
  float outside = Len({std::max(qx, 0.0f), std::max(qy, 0.0f)});
  return outside + std::min(std::max(qx, qy), 0.0f) - round;
}
float Segment(Vec p, Vec a, Vec b, float r) {
  Vec pa = p - a, ba = b - a;
  // Position of the closest point along the line, 0 at a and 1 at b; the clamp is what gives round
  // ends. a and b must differ, or this divides by zero.
  float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}
// A ring of radius r and half-thickness t, cut to its lower (down = true) or upper half.
float HalfRing(Vec p, Vec c, float r, float t, bool down) {
  float ring = std::fabs(Len(p - c) - r) - t;
  // max() keeps only what lies inside both shapes. As y grows downwards, c.y - p.y is negative
  // below the centre.
  return std::max(ring, down ? c.y - p.y : p.y - c.y);
}

// What one avatar number looks like. Each number gets its own combination.
struct Look {
  // head, eyes, mouth and antenna run 0..4, the two colours 0..7 and cheeks 0..1. The colours and
  // head index arrays without a check, so these ranges must hold.
  int head, eyes, mouth, antenna, headColor, badgeColor, cheeks;
};

Look LookOf(int number) {
  // A multiplier prime to the number of combinations walks through them in a
  // scattered order, so neighbouring numbers look unlike each other and no two
  // numbers below the combination count share a look.
  constexpr unsigned kCombinations = 5u * 5u * 5u * 5u * 8u * 8u * 2u;
  // Number 0 gives 1237, which take() splits into head 2, eyes 2, mouth 4, antenna 4, headColor 1,
  // badgeColor 0, cheeks 0.
  unsigned code = (static_cast<unsigned>(number) * 7919u + 1237u) % kCombinations;
  Look look{};
  auto take = [&code](unsigned radix) {
    int digit = static_cast<int>(code % radix);
    code /= radix;
    return digit;
  };
  // The digits come off lowest first, so changing the order or a radix gives existing numbers
  // other looks. The radixes must multiply to kCombinations.
  look.head = take(5);
  look.eyes = take(5);
  look.mouth = take(5);
  look.antenna = take(5);
  look.headColor = take(8);
  look.badgeColor = take(8);
  look.cheeks = take(2);
  return look;
}

// Where the head sits for each head shape.
struct HeadFrame {
  Vec centre;
  Vec half;  // half width and height
};
HeadFrame FrameOf(int head) {
  static constexpr std::array<HeadFrame, 5> kFrames{{{{0.5f, 0.55f}, {0.29f, 0.26f}},
                                                     {{0.5f, 0.55f}, {0.30f, 0.30f}},
                                                     {{0.5f, 0.56f}, {0.34f, 0.22f}},
                                                     {{0.5f, 0.55f}, {0.23f, 0.29f}},
                                                     {{0.5f, 0.55f}, {0.28f, 0.30f}}}};
  return kFrames[static_cast<size_t>(head)];
}

float HeadDistance(int head, Vec p, const HeadFrame& f) {
  switch (head) {
    case 0: return Box(p, f.centre, f.half, 0.09f);
    // Only half.x counts here, so this head's frame keeps both halves equal for the parts placed
    // by half.y to fit.
    case 1: return Circle(p, f.centre, f.half.x);
    case 2: return Box(p, f.centre, f.half, 0.06f);
    case 3: return Box(p, f.centre, f.half, 0.2f);
    default:  // dome: round top, square jaw
      // min() joins the two shapes. The circle's top is 0.53 - 0.28 = 0.25, the same as the
      // frame's top of 0.55 - 0.30, so antennas meet the head.
      return std::min(Circle(p, {0.5f, f.centre.y - 0.02f}, f.half.x),
                      Box(p, {0.5f, f.centre.y + 0.1f}, {f.half.x, 0.15f}, 0.05f));
  }
}

class Canvas {
 public:
  Canvas(Rgb start, float pixel) : color_(start), pixel_(pixel) {}
  // Blends `c` where the distance is negative, with a one-pixel soft edge.
  void Fill(float distance, Rgb c, float opacity = 1.0f) {
    // Cover is 1 from half a pixel inside the edge, 0.5 on it and 0 from half a pixel outside.
    float cover = std::clamp(0.5f - distance / pixel_, 0.0f, 1.0f) * opacity;
    color_ = Mix(color_, c, cover);
  }
  // A shape with a dark rim, the way stickers and toys are drawn.
  void Outlined(float distance, Rgb c, float rim = 0.018f) {
    // Subtracting the rim grows the shape, so the dark border lies outside the given size. It must
    // be filled first, as the second fill covers all but the border.
    Fill(distance - rim, Scale(c, 0.45f));
    Fill(distance, c);
  }
  Rgb color() const { return color_; }

 private:
  Rgb color_;
  float pixel_;
};

Rgb PaintPixel(const Look& look, Vec p, float pixel) {
  const Rgb badge = kBadgeColors[static_cast<size_t>(look.badgeColor)];
  const Rgb body = kHeadColors[static_cast<size_t>(look.headColor)];
  // Derived from two existing digits, so the glow varies without adding to the number of
  // combinations.
  const Rgb glow = kGlowColors[static_cast<size_t>((look.badgeColor + look.eyes) % 3)];
  const HeadFrame f = FrameOf(look.head);
  const float top = f.centre.y - f.half.y;

  // Badge: a soft radial light behind the head, with faint rays.
  float fromLight = Len(p - Vec{0.5f, 0.42f}) / 0.75f;
  // The clamp matters in the lower corners, where the distance is about 0.766 and fromLight
  // reaches 1.02.
  Rgb base = Mix(Mix(badge, kWhite, 0.35f), badge, std::clamp(fromLight, 0.0f, 1.0f));
  float angle = std::atan2(p.y - 0.42f, p.x - 0.5f);
  // Adding 7 makes the angle positive, as fmod would otherwise return negative values. 0.5236 is
  // about a twelfth of a full turn, so twelve rays fit with no seam where atan2 jumps.
  if (std::fmod(angle + 7.0f, 0.5236f) < 0.26f) base = Mix(base, kWhite, 0.05f);
  Canvas canvas(base, pixel);

  // Shoulders and neck.
  canvas.Outlined(Box(p, {0.5f, 1.0f}, {0.3f, 0.13f}, 0.1f), Scale(body, 0.8f));
  // Spans y 0.80 to 0.92. Head 2 ends at 0.78, so there only the two dark rims overlap to close
  // the gap.
  canvas.Outlined(Box(p, {0.5f, 0.86f}, {0.07f, 0.06f}, 0.02f), kSteel);

  // Antenna behind the head.
  switch (look.antenna) {
    case 1:
      // Starts 0.02 below the head's top so that the head, drawn later, hides the lower end.
      canvas.Outlined(Segment(p, {0.5f, top + 0.02f}, {0.5f, top - 0.1f}, 0.012f), kSteel, 0.01f);
      canvas.Outlined(Circle(p, {0.5f, top - 0.12f}, 0.038f), glow, 0.012f);
      break;
    case 2:
      for (float side : {-1.0f, 1.0f}) {
        canvas.Outlined(Segment(p, {0.5f + side * 0.08f, top + 0.02f}, {0.5f + side * 0.14f, top - 0.09f}, 0.011f),
                        kSteel, 0.01f);
        canvas.Outlined(Circle(p, {0.5f + side * 0.145f, top - 0.1f}, 0.03f), glow, 0.01f);
      }
      break;
    case 3: {
      const std::array<Vec, 4> bolt{
          {{0.5f, top + 0.02f}, {0.46f, top - 0.05f}, {0.54f, top - 0.08f}, {0.5f, top - 0.15f}}};
      float d = 1.0f;
      // Joining the three strokes into one distance before outlining keeps dark rims from crossing
      // the bends.
      for (size_t i = 0; i + 1 < bolt.size(); ++i) d = std::min(d, Segment(p, bolt[i], bolt[i + 1], 0.016f));
      canvas.Outlined(d, {250, 204, 60}, 0.012f);
      break;
    }
    case 4:
      for (float side : {-1.0f, 1.0f})
        canvas.Outlined(Circle(p, {0.5f + side * (f.half.x + 0.02f), f.centre.y}, 0.065f), Scale(body, 0.75f));
      break;
    default: break;
  }
  // Ear bolts on every head but the ones with ear cups.
  if (look.antenna != 4)
    for (float side : {-1.0f, 1.0f})
      canvas.Outlined(Box(p, {0.5f + side * (f.half.x + 0.01f), f.centre.y}, {0.03f, 0.06f}, 0.015f), kSteel, 0.01f);

  // Head, lighter towards the top.
  float shade = std::clamp((p.y - top) / (2.0f * f.half.y), 0.0f, 1.0f);
  // The 25% white fades to none at the bottom of the frame.
  canvas.Outlined(HeadDistance(look.head, p, f), Mix(Mix(body, kWhite, 0.25f), body, shade));

  const float eyeY = f.centre.y - 0.05f;
  // The visor and cheeks follow this too. On the narrowest head, half width 0.23, cheeks already
  // reach 0.11 + 0.07 + 0.035 = 0.215.
  const float eyeDx = look.head == 2 ? 0.14f : 0.11f;
  const Vec eyeL{0.5f - eyeDx, eyeY}, eyeR{0.5f + eyeDx, eyeY};
  switch (look.eyes) {
    case 0:
      for (Vec e : {eyeL, eyeR}) {
        canvas.Outlined(Circle(p, e, 0.065f), kWhite, 0.012f);
        canvas.Fill(Circle(p, {e.x + 0.008f, e.y + 0.008f}, 0.033f), kInk);
        canvas.Fill(Circle(p, {e.x - 0.006f, e.y - 0.01f}, 0.012f), kWhite);
      }
      break;
    case 1:
      canvas.Fill(Box(p, {0.5f, eyeY}, {eyeDx + 0.08f, 0.055f}, 0.05f), kInk);
      for (Vec e : {eyeL, eyeR}) {
        canvas.Fill(Circle(p, e, 0.055f), glow, 0.25f);
        canvas.Fill(Circle(p, e, 0.03f), glow);
      }
      break;
    case 2:
      for (Vec e : {eyeL, eyeR}) canvas.Outlined(Box(p, e, {0.045f, 0.045f}, 0.012f), glow, 0.014f);
      break;
    case 3:
      canvas.Outlined(Circle(p, {0.5f, eyeY}, 0.1f), kWhite, 0.014f);
      canvas.Fill(Circle(p, {0.5f, eyeY + 0.005f}, 0.06f), glow);
      canvas.Fill(Circle(p, {0.5f, eyeY + 0.005f}, 0.03f), kInk);
      canvas.Fill(Circle(p, {0.48f, eyeY - 0.02f}, 0.015f), kWhite);
      break;
    default:  // happy, closed eyes
      // The arc lies above its centre, so the centre is moved down to keep the eye near eyeY.
      for (Vec e : {eyeL, eyeR}) canvas.Fill(HalfRing(p, {e.x, e.y + 0.02f}, 0.045f, 0.013f, false), kInk);
      break;
  }

  const float mouthY = f.centre.y + (look.head == 2 ? 0.1f : 0.13f);
  if (look.cheeks)
    for (float side : {-1.0f, 1.0f})
      canvas.Fill(Circle(p, {0.5f + side * (eyeDx + 0.07f), mouthY - 0.04f}, 0.035f), kBlush, 0.55f);
  switch (look.mouth) {
    case 0: canvas.Fill(HalfRing(p, {0.5f, mouthY - 0.05f}, 0.085f, 0.014f, true), kInk); break;
    case 1:
      canvas.Outlined(Box(p, {0.5f, mouthY}, {0.1f, 0.035f}, 0.015f), kInk, 0.0f);
      for (int k = -2; k <= 2; ++k)
        canvas.Fill(Box(p, {0.5f + static_cast<float>(k) * 0.04f, mouthY}, {0.007f, 0.024f}, 0.003f), kSteel);
      break;
    case 2: {
      float open = std::max(Circle(p, {0.5f, mouthY - 0.03f}, 0.075f), (mouthY - 0.03f) - p.y);
      canvas.Fill(open, kInk);
      // The tongue's circle reaches 0.035 below the mouth, so it is cut to the mouth's shape.
      canvas.Fill(std::max(open, Circle(p, {0.5f, mouthY + 0.045f}, 0.035f)), kBlush);
      break;
    }
    case 3:
      for (float x : {-0.09f, -0.03f, 0.03f, 0.09f}) canvas.Fill(Circle(p, {0.5f + x, mouthY}, 0.017f), kInk);
      break;
    default:
      canvas.Outlined(Box(p, {0.5f, mouthY}, {0.11f, 0.035f}, 0.035f), kWhite, 0.012f);
      canvas.Fill(Segment(p, {0.41f, mouthY}, {0.59f, mouthY}, 0.005f), kInk);
      break;
  }
  return canvas.color();
}

// Appends because stb may deliver the file in several pieces; `context` is the string owned by
// PngBytes.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

AvatarPainter::Image AvatarPainter::Paint(int number, int size) {
  Image image;
  image.width = image.height = size;
  image.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const Look look = LookOf(number);
  const float pixel = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples the pixel's centre: at size 2 the coordinates are 0.25 and 0.75.
      Vec p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
      Rgb c = PaintPixel(look, p, pixel);
      size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      image.rgba[i] = static_cast<unsigned char>(std::clamp(std::lround(c.r), 0L, 255L));
      image.rgba[i + 1] = static_cast<unsigned char>(std::clamp(std::lround(c.g), 0L, 255L));
      image.rgba[i + 2] = static_cast<unsigned char>(std::clamp(std::lround(c.b), 0L, 255L));
      image.rgba[i + 3] = 255;
    }
  }
  return image;
}

std::string AvatarPainter::PngBytes(const Image& image) {
  std::string bytes;
  // The last argument is the bytes per row, so rows must be packed without padding, as Paint lays
  // them out.
  if (!stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    throw std::runtime_error("PNG encoding failed");
  return bytes;
}

}  // namespace tempodash::tools
