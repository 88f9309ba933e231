#include "render/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;

// Points around a rounded rectangle (y down), clockwise from the top-right corner's start.
std::vector<glm::vec2> RoundedOutline(const Rect& r, float radius) {
  // More than half the shorter side would make the corner arcs overlap.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  // Segments per corner grow with the radius: 20 gives 10 segments and so 44 points in total,
  // while 100 is capped at 16. Below half a pixel a corner is a single point.
  const int steps = radius < 0.5f ? 0 : std::clamp(static_cast<int>(radius / 2), 4, 16);
  const glm::vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                                {r.x + r.w - radius, r.y + r.h - radius},
                                {r.x + radius, r.y + r.h - radius},
                                {r.x + radius, r.y + radius}};
  std::vector<glm::vec2> out;
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= steps; ++i) {
      float t = steps ? static_cast<float>(i) / static_cast<float>(steps) : 0.5f;
      // Corner 0 sweeps from -90 to 0 degrees, which with y down is from the top to the right;
      // each following corner starts a quarter turn later.
      float a = (static_cast<float>(corner) * 90.0f - 90.0f + 90.0f * t) * kPi / 180.0f;
      out.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
  return out;
}

// A band of `width` inside the rounded rectangle's edge.
void RoundedRing(Draw2D& d, const Rect& r, float radius, float width, const glm::vec4& color) {
  // Capped at half the shorter side, where the inner rectangle shrinks to a line instead of
  // turning inside out.
  width = std::min(width, std::min(r.w, r.h) / 2);
  Rect inner{r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width};
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  // Same step count for both outlines, so their points pair up.
  std::vector<glm::vec2> outer = RoundedOutline(r, radius);
  // Taking the width off the radius keeps the inner arcs concentric with the outer ones.
  std::vector<glm::vec2> in = RoundedOutline(inner, std::max(radius - width, 0.0f));
  // The quads below join points of equal index, so the counts must agree. With radius 20 and width
  // 4 the outer outline has 44 points and the inner, at radius 16, has 36; the inner one is then
  // rebuilt by moving the outer points towards the centre.
  if (in.size() != outer.size()) {
    in.clear();
    for (auto p : outer) {
      glm::vec2 c(r.x + r.w / 2, r.y + r.h / 2);
      glm::vec2 dir = p - c;
      float len = glm::length(dir);
      // A point no farther than `width` from the centre lands on it, which also avoids dividing by
      // a zero length.
      in.push_back(len > width ? p - dir / len * width : c);
    }
  }
  const glm::vec2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
  for (size_t i = 0; i < outer.size(); ++i) {
    size_t j = (i + 1) % outer.size();
    const glm::vec2 q[4] = {outer[i], outer[j], in[j], in[i]};
    d.Quad(q, uv, color, 0);
  }
}

// A pie of `amount` (0..1) of the shape, from `start` radians (0 = top,
// clockwise on screen), sweeping clockwise or back.
void Pie(Draw2D& d, const Rect& r, bool ellipse, float start, float amount, bool clockwise, const glm::vec4& color) {
  glm::vec2 c(r.x + r.w / 2, r.y + r.h / 2);
  // Finds where a ray from the centre meets the shape's edge. For a rectangle the nearer of the
  // vertical and horizontal sides wins: at 45 degrees in a 100 x 40 one the distances are 70.7 and
  // 28.3, so the point lies 20 right of and 20 above the centre. The huge value stands for a side
  // the ray runs parallel to.
  auto at = [&](float angle) {
    glm::vec2 dir(std::sin(angle), -std::cos(angle));
    if (ellipse) return c + dir * glm::vec2(r.w / 2, r.h / 2);
    float sx = std::abs(dir.x) > 1e-6f ? (r.w / 2) / std::abs(dir.x) : 1e30f;
    float sy = std::abs(dir.y) > 1e-6f ? (r.h / 2) / std::abs(dir.y) : 1e30f;
    return c + dir * std::min(sx, sy);
  };
  // A full turn takes 96 slices, a quarter 24, so a slice spans at most 3.75 degrees whatever the
  // amount.
  const int steps = std::max(1, static_cast<int>(std::ceil(amount * 96)));
  const float sweep = amount * 2 * kPi * (clockwise ? 1.0f : -1.0f);
  const glm::vec2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
  glm::vec2 prev = at(start);
  for (int i = 1; i <= steps; ++i) {
    glm::vec2 next = at(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    // Repeating the last corner makes the quad a triangle.
    const glm::vec2 q[4] = {c, prev, next, next};
    d.Quad(q, uv, color, 0);
    prev = next;
  }
}

// The closed line through `n` points, `width` pixels wide.
void ClosedLine(Draw2D& d, const glm::vec2* p, int n, float width, const glm::vec4& color) {
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < n; ++i) {
    glm::vec2 a = p[i], b = p[(i + 1) % n];
    // Neighbouring points must differ, since a zero-length segment has no direction to normalise.
    glm::vec2 dir = glm::normalize(b - a);
    glm::vec2 side = glm::vec2(-dir.y, dir.x) * (width / 2);
    // Segments reach half a width past both ends so that the joints are filled. From (0,0) to
    // (10,0) at width 2 the quad covers x -1..11 and y -1..1.
    const glm::vec2 q[4] = {a - side - dir * (width / 2), b - side + dir * (width / 2), b + side + dir * (width / 2),
                            a + side - dir * (width / 2)};
    d.Quad(q, uv, color, 0);
  }
}

// A five-pointed star in `r`, point up: filled as a fan of kites, or as its
// outline of `outline` pixels.
void Star(Draw2D& d, const Rect& r, float outline, const glm::vec4& color) {
  // A star reaches a full radius up but only about 0.81 of it down, so its centre sits below the
  // middle. In a 100 x 100 rectangle the top tip is at 3 and the lowest ones near 93.5.
  const glm::vec2 c{r.x + r.w / 2, r.y + r.h * 0.53f};
  const float outer = std::min(r.w, r.h) / 2, inner = outer * 0.45f;
  glm::vec2 p[10];
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;  // y grows downwards here
    // Even points are tips and odd ones the notches between them, 36 degrees apart.
    float radius = i % 2 == 0 ? outer : inner;
    p[i] = c + radius * glm::vec2(std::cos(a), std::sin(a));
  }
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (outline <= 0) {
    for (int i = 0; i < 10; i += 2) {
      // The star is concave, so it is split into convex kites of centre, notch, tip, notch. Adding
      // 9 modulo 10 steps back one point without going negative: tip 0 pairs with notches 9 and 1.
      const glm::vec2 q[4] = {c, p[(i + 9) % 10], p[i], p[(i + 1) % 10]};
      d.Quad(q, uv, color, 0);
    }
    return;
  }
  ClosedLine(d, p, 10, outline, color);
}

// A crown in `r`: three points over a band, a ball on each point; filled, or
// as its outline of `outline` pixels.
void Crown(Draw2D& d, const Rect& r, float outline, const glm::vec4& color) {
  auto at = [&](float x, float y) { return glm::vec2(r.x + r.w * x, r.y + r.h * y); };
  const glm::vec2 tips[3] = {at(0.09f, 0.24f), at(0.5f, 0.12f), at(0.91f, 0.24f)};
  const float ball = std::min(r.w, r.h) * 0.065f;
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (outline <= 0) {
    const glm::vec2 parts[5][4] = {{at(0.11f, 0.52f), tips[0], at(0.34f, 0.52f), at(0.34f, 0.52f)},
                                   {at(0.30f, 0.52f), tips[1], at(0.70f, 0.52f), at(0.70f, 0.52f)},
                                   {at(0.66f, 0.52f), tips[2], at(0.89f, 0.52f), at(0.89f, 0.52f)},
                                   {at(0.11f, 0.52f), at(0.89f, 0.52f), at(0.87f, 0.74f), at(0.13f, 0.74f)},
                                   {at(0.13f, 0.79f), at(0.87f, 0.79f), at(0.87f, 0.9f), at(0.13f, 0.9f)}};
    for (const auto& q : parts) d.Quad(q, uv, color, 0);
  } else {
    const glm::vec2 body[7] = {at(0.13f, 0.74f), tips[0], at(0.32f, 0.5f), tips[1],
                               at(0.68f, 0.5f),  tips[2], at(0.87f, 0.74f)};
    ClosedLine(d, body, 7, outline, color);
    const glm::vec2 band[4] = {at(0.13f, 0.8f), at(0.87f, 0.8f), at(0.87f, 0.9f), at(0.13f, 0.9f)};
    ClosedLine(d, band, 4, outline, color);
  }
  for (const glm::vec2& tip : tips) d.RoundedRect({tip.x - ball, tip.y - ball, 2 * ball, 2 * ball}, ball, color);
}

// Without a sprite the shape is a plain filled rectangle. A sprite's outline above zero selects
// the hollow form, and for stars and crowns the same number is passed on as the line width.
void DrawShape(Draw2D& d, const engine::Sprite* sprite, const Rect& r, const glm::vec4& color) {
  if (sprite && sprite->shape == engine::SpriteShape::Star) {
    Star(d, r, sprite->outline, color);
    return;
  }
  if (sprite && sprite->shape == engine::SpriteShape::Crown) {
    Crown(d, r, sprite->outline, color);
    return;
  }
  if (!sprite || sprite->shape == engine::SpriteShape::Rect) {
    if (sprite && sprite->outline > 0) RoundedRing(d, r, 0, sprite->outline, color);
    else d.FillRect(r, color);
    return;
  }
  // Half the shorter side gives a circle in a square, but a capsule in a longer rectangle: 100 x
  // 40 gets radius 20.
  float radius = sprite->shape == engine::SpriteShape::Circle ? std::min(r.w, r.h) / 2 : sprite->cornerRadius;
  if (sprite->outline > 0) RoundedRing(d, r, radius, sprite->outline, color);
  else d.RoundedRect(r, radius, color);
}

void DrawImage(Draw2D& d, const engine::Image& image, const std::optional<engine::Sprite>& sprite, Rect r,
               const glm::vec4& color) {
  if (image.preserveAspect() && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
    float scale = std::min(r.w / sprite->size.x, r.h / sprite->size.y);
    glm::vec2 size = sprite->size * scale;
    r = {r.x + (r.w - size.x) / 2, r.y + (r.h - size.y) / 2, size.x, size.y};
  }
  const engine::Sprite* s = sprite ? &*sprite : nullptr;
  if (s && s->texture) {  // a picture (a cover): drawn whole, stretched over the rectangle
    // A camera's picture is stored bottom row first.
    if (s->texture->renderTarget) d.Image(r, s->texture, color, {0, 1, 1, -1});
    else d.Image(r, s->texture, color);
    return;
  }
  if (image.type() != engine::Image::Type::Filled || image.fillAmount() >= 1.0f) {
    DrawShape(d, s, r, color);
    return;
  }
  const float amount = image.fillAmount();
  if (amount <= 0.0f) return;
  using Method = engine::Image::FillMethod;
  if (image.fillMethod() == Method::Radial360) {
    // Origins: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr float kStart[4] = {kPi, kPi / 2, 0.0f, 3 * kPi / 2};
    bool ellipse = s && s->shape == engine::SpriteShape::Circle;
    Pie(d, r, ellipse, kStart[std::clamp(image.fillOrigin(), 0, 3)], amount, image.fillClockwise(), color);
    return;
  }
  // A bar: the whole shape, cut to the filled part (rounded ends stay round).
  Rect part = r;
  if (image.fillMethod() == Method::Horizontal) {
    part.w = r.w * amount;
    if (image.fillOrigin() == 1) part.x = r.x + r.w - part.w;
  } else {
    part.h = r.h * amount;
    if (image.fillOrigin() == 0) part.y = r.y + r.h - part.h;  // from the bottom (y down here)
  }
  if (!s || s->shape == engine::SpriteShape::Rect) {
    d.FillRect(part, color);
    return;
  }
  d.PushClip(part);
  DrawShape(d, s, r, color);
  d.PopClip();
}

void DrawText(Draw2D& d, const engine::Text& text, const Rect& r, const glm::vec4& color, float scale) {
  if (text.text().empty()) return;
  const engine::Font& font = text.font();
  const FontFace face = text.fontStyle() == engine::FontStyle::Bold ? FontFace::Bold : FontFace::Regular;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.drawnSize()) * scale)));
  const std::vector<std::string> lines = text.Lines();
  if (lines.empty()) return;
  // Work in pixels of the scaled font, inside the text's own frame.
  d.PushTransform(glm::mat3(glm::vec3(1 / scale, 0, 0), glm::vec3(0, 1 / scale, 0), glm::vec3(0, 0, 1)));
  const Rect box{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
  const float lineHeight = font.LineHeight() * text.lineSpacing() * scale;
  const float cellHeight = static_cast<float>(d.atlas().LineHeight(face, pixelSize));
  const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + cellHeight;
  // TextAnchor runs row by row: upper, middle, lower; left, centre, right in each.
  const int a = static_cast<int>(text.alignment());
  const int column = a % 3, row = a / 3;
  float y = row == 0 ? box.y : (row == 1 ? box.y + (box.h - blockHeight) / 2 : box.y + box.h - blockHeight);
  for (const std::string& line : lines) {
    float width = d.MeasureText(line, pixelSize, face).x;
    float x = column == 0 ? box.x : (column == 1 ? box.x + (box.w - width) / 2 : box.x + box.w - width);
    // Whole pixels keep the glyphs crisp when nothing is rotated.
    d.Text(line, {std::round(x), std::round(y)}, pixelSize, color, face);
    y += lineHeight;
  }
  d.PopTransform();
}

template <typename T>
void Put(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything that shapes an item's quads: where it lands, its colour, and the
// settings of its image or text; empty for a picture, whose texture the
// renderer must look up every frame.
std::string ItemKey(const engine::UIDrawItem& item, const glm::mat3& toFrame, const engine::Sprite* sprite) {
  std::string key;
  Put(key, toFrame);
  Put(key, item.rect);
  Put(key, item.color);
  if (auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
    if (sprite && sprite->texture) return {};
    key += 'i';
    Put(key, image->type());
    Put(key, image->fillMethod());
    Put(key, image->fillOrigin());
    Put(key, image->fillAmount());
    Put(key, image->fillClockwise());
    Put(key, image->preserveAspect());
    if (sprite) {
      Put(key, sprite->shape);
      Put(key, sprite->size);
      Put(key, sprite->cornerRadius);
      Put(key, sprite->outline);
    }
  } else if (auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
    key += 't';
    Put(key, text->fontStyle());
    Put(key, text->fontSize());
    Put(key, text->alignment());
    Put(key, text->horizontalOverflow());
    Put(key, text->lineSpacing());
    key += text->text();
  }
  return key;
}

// Whether an image lies wholly outside its clip or the screen, with a pixel
// to spare: such an image would light no pixel (a row scrolled out of its
// list). A text is always drawn, since its glyphs may run over its rectangle.
bool Unseen(const engine::UIDrawItem& item) {
  if (!dynamic_cast<const engine::Image*>(item.graphic)) return false;
  const glm::mat4& m = item.toScreen;
  const engine::Rect& r = item.rect;
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 p : {glm::vec2(r.x, r.y), glm::vec2(r.x + r.width, r.y), glm::vec2(r.x, r.y + r.height),
                      glm::vec2(r.x + r.width, r.y + r.height)}) {
    const glm::vec2 q(m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]);
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  auto apart = [&](float x0, float y0, float x1, float y1) {
    return hi.x < x0 - 1.0f || lo.x > x1 + 1.0f || hi.y < y0 - 1.0f || lo.y > y1 + 1.0f;
  };
  if (apart(0.0f, 0.0f, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)))
    return true;
  const engine::Rect& c = item.clip;
  return item.clipped && apart(c.x, c.y, c.x + c.width, c.y + c.height);
}

}  // namespace

void UIRenderer::DrawItem(Draw2D& d, const engine::UIDrawItem& item, const glm::mat3& screenToFrame) {
  const glm::mat4& m = item.toScreen;
  // Object space (y up) -> screen (y up) -> frame (y down); the object's own y
  // is flipped first, so Draw2D sees its usual top-left rectangles.
  glm::mat3 objectToScreen(glm::vec3(m[0][0], m[0][1], 0), glm::vec3(m[1][0], m[1][1], 0),
                           glm::vec3(m[3][0], m[3][1], 1));
  glm::mat3 flipY(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, 1));
  glm::mat3 toFrame = screenToFrame * objectToScreen * flipY;
  const engine::Rect& rr = item.rect;
  Rect r{rr.x, -(rr.y + rr.height), rr.width, rr.height};
  // An item drawn as it was last frame is drawn from its kept quads.
  std::optional<engine::Sprite> sprite;
  auto* image = dynamic_cast<const engine::Image*>(item.graphic);
  if (image) sprite = engine::Sprites::Find(image->sprite());
  std::string key = ItemKey(item, toFrame, sprite ? &*sprite : nullptr);
  if (!key.empty()) {
    if (const Draw2D::Recording* kept = d.Recorded(item.graphic, key)) {
      d.Replay(*kept);
      return;
    }
    d.BeginRecording(item.graphic, std::move(key));
  }
  d.PushTransform(toFrame);
  if (image) {
    DrawImage(d, *image, sprite, r, item.color);
  } else if (auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
    float scale = std::sqrt(std::abs(toFrame[0][0] * toFrame[1][1] - toFrame[0][1] * toFrame[1][0]));
    if (scale > 1e-4f) DrawText(d, *text, r, item.color, scale);
  }
  d.PopTransform();
  d.EndRecording();
}

void UIRenderer::Draw(Draw2D& d, int width, int height) {
  const float sx = static_cast<float>(width) / static_cast<float>(engine::Screen::width);
  const float sy = static_cast<float>(height) / static_cast<float>(engine::Screen::height);
  // Screen (origin bottom-left, y up) -> frame pixels (origin top-left, y down).
  const glm::mat3 screenToFrame(glm::vec3(sx, 0, 0), glm::vec3(0, -sy, 0), glm::vec3(0, static_cast<float>(height), 1));
  bool clipping = false;
  engine::Rect clip;
  float clipRadius = 0.0f;
  for (const engine::UIDrawItem& item : engine::UIDrawList::Collect()) {
    if (Unseen(item)) continue;
    bool same = clipping == item.clipped &&
                (!clipping || (clip.x == item.clip.x && clip.y == item.clip.y && clip.width == item.clip.width &&
                               clip.height == item.clip.height && clipRadius == item.clipRadius));
    if (!same) {
      if (clipping) d.PopClip();
      clipping = item.clipped;
      clip = item.clip;
      clipRadius = item.clipRadius;
      if (clipping)
        d.PushClip(
            {clip.x * sx, static_cast<float>(height) - (clip.y + clip.height) * sy, clip.width * sx, clip.height * sy},
            clipRadius * std::min(sx, sy));
    }
    DrawItem(d, item, screenToFrame);
  }
  if (clipping) d.PopClip();
}

}  // namespace render
