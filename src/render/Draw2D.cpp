/*
 * Turns rectangles, images and text into coloured triangles in framebuffer pixels, gathers them on
 * the CPU and sends each batch to OpenGL in one draw call. Shapes pass through SetTexture, which
 * decides whether the open batch can go on, then Triangle, which applies the top transform and
 * alpha; Flush uploads and draws the result. Drawing belongs between Begin and End, after Init has
 * succeeded. Recordings keep copies of finished vertices, so they hold only while transform, alpha
 * and glyph atlas stay as they were, and a clip change spoils the one being made.
 */
#include "render/Draw2D.h"

#include <algorithm>
#include <cmath>

#include "render/GlShaders.h"
#include "render/GlTextureCache.h"

namespace render {

namespace {
// The texture coordinate of a vertex that reads no texture (the 2D shader's mark).
constexpr float kPlain = -1000.0f;
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }
}  // namespace

Draw2D::~Draw2D() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

// Keeps only a pointer to `textures`, so the cache has to outlive its use here. On failure it
// returns before any GL buffer is made, and the destructor skips ids that are still 0.
bool Draw2D::Init(GlTextureCache& textures, std::string* error) {
  textures_ = &textures;
  if (!shader_.Build(shaders::k2DVertex, shaders::k2DFragment, error)) return false;
  if (!atlas_.Init(error)) return false;
  atlas_.beforeClear = [this] {
    // Queued glyphs carry coordinates into the old atlas, so they must be drawn before its
    // contents go.
    Flush();
    // Every kept quad points into the old atlas.
    recordings_.clear();
    // This pointed into the map just cleared. The owner stays set, so a later EndRecording still
    // closes the recording and keeps nothing for it.
    recording_ = nullptr;
    recordingSpoilt_ = true;
  };
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The buffer must be bound before the attribute pointers are set, because the vertex array
  // remembers the buffer bound at that moment. Offsets 0, 2 and 4 floats follow the field order of
  // Vertex: position, texture coordinate, colour.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void Draw2D::Begin(int width, int height) {
  // A new pass number makes every kept recording stale until Recorded or BeginRecording stamps it
  // again; End drops those left behind.
  ++pass_;
  width_ = width;
  height_ = height;
  drawCalls_ = 0;
  vertices_.clear();
  // Both stacks restart with one neutral entry, so back() is valid at once and pushes left open by
  // an earlier pass have no effect on this one.
  transforms_.assign(1, glm::mat3(1.0f));
  alphas_.assign(1, 1.0f);
  clips_.clear();
  texture_ = 0;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by alpha; the frame's own alpha stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_SCISSOR_TEST);
  shader_.Use();
  shader_.Set("uScreen", glm::vec2(static_cast<float>(width), static_cast<float>(height)));
  shader_.Set("uTexture", 0);
  shader_.Set("uClipRadius", 0.0f);
}

void Draw2D::End() {
  Flush();
  EndRecording();
  // The open recording is closed first, so a spoilt one is already gone here. One finished in this
  // pass bears the current number and survives into the next.
  for (auto it = recordings_.begin(); it != recordings_.end();)
    it = it->second.pass == pass_ ? std::next(it) : recordings_.erase(it);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void Draw2D::Flush() {
  if (vertices_.empty()) {
    // The batch's texture is forgotten even when nothing was queued, so the next picture starts
    // afresh.
    texture_ = 0;
    return;
  }
  shader_.Use();
  glActiveTexture(GL_TEXTURE0);
  const GLuint white = textures_->White();
  const GLuint texture = texture_ ? texture_ : white;
  glBindTexture(GL_TEXTURE_2D, texture);
  shader_.Set("uTextured", texture != white ? 1 : 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The whole buffer is given new contents for each batch, which lets the driver hand out fresh
  // storage instead of waiting for an earlier draw to finish with the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
  texture_ = 0;
}

// Has to run before a shape's triangles, since it sets `plain_` and `drawing_` for them. For
// example, text, a plain box and more text from the same atlas make one batch, while a picture
// with another texture in between ends it. Vertices stay in drawing order, so overlaps come out
// the same either way.
void Draw2D::SetTexture(GLuint texture) {
  if (texture == 0) texture = textures_->White();
  drawing_ = texture;
  // A plain shape joins whatever batch is open: its vertices say that they
  // read no texture. A picture or text joins a batch of plain shapes or of
  // its own texture, and ends one of another texture.
  plain_ = texture == textures_->White();
  if (!plain_) {
    if (texture_ && texture_ != texture) Flush();
    texture_ = texture;
  }
  // Parts split wherever the shape's own texture changes, plain shapes included, so that Replay
  // can pass each part through SetTexture and batch it anew with whatever surrounds it then.
  if (recording_ && (recording_->recording.parts.empty() || recording_->recording.parts.back().texture != texture))
    recording_->recording.parts.push_back({texture, {}});
}

// Transforms on the CPU, so shapes under different transforms and alphas can share a batch. A
// recording receives the finished vertex, with both already applied.
void Draw2D::Triangle(const glm::vec2 p[3], const glm::vec2 uv[3], const glm::vec4& color) {
  glm::vec4 c = color;
  c.a *= alphas_.back();
  const glm::mat3& m = transforms_.back();
  for (int i = 0; i < 3; ++i) {
    glm::vec2 q = Apply(m, p[i]);
    const glm::vec2 at = plain_ ? glm::vec2(kPlain) : uv[i];
    vertices_.push_back({q.x, q.y, at.x, at.y, c.r, c.g, c.b, c.a});
    if (recording_) {
      auto& parts = recording_->recording.parts;
      if (parts.empty()) parts.push_back({drawing_, {}});
      parts.back().vertices.push_back(vertices_.back());
    }
  }
}

// Transform and alpha are compared exactly, as the kept vertices have them baked in. Nothing else
// but the key is checked, so the key must tell apart whatever changes the drawing, such as text or
// colour. Use the pointer at once: a new recording for the owner, End or an atlas restart can
// invalidate it.
const Draw2D::Recording* Draw2D::Recorded(const void* owner, const std::string& key) {
  auto it = recordings_.find(owner);
  if (it == recordings_.end() || it->second.key != key || it->second.alpha != alphas_.back() ||
      it->second.transform != transforms_.back())
    return nullptr;
  it->second.pass = pass_;
  return &it->second.recording;
}

void Draw2D::Replay(const Recording& recording) {
  for (const Recording::Part& part : recording.parts) {
    SetTexture(part.texture);
    vertices_.insert(vertices_.end(), part.vertices.begin(), part.vertices.end());
  }
}

// Only one recording is open at a time; starting another closes the one before. The owner's old
// entry is replaced even if its key was different.
void Draw2D::BeginRecording(const void* owner, std::string key) {
  EndRecording();
  Kept& kept = recordings_[owner];
  kept = Kept{std::move(key), transforms_.back(), alphas_.back(), pass_, {}};
  // Pointers to elements of an unordered_map survive rehashing, so this stays good until the entry
  // is erased.
  recording_ = &kept;
  recordingOwner_ = owner;
  recordingSpoilt_ = false;
}

void Draw2D::EndRecording() {
  if (!recordingOwner_) return;
  if (recordingSpoilt_ || !recording_) recordings_.erase(recordingOwner_);
  recording_ = nullptr;
  recordingOwner_ = nullptr;
  recordingSpoilt_ = false;
}

void Draw2D::Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color, GLuint texture) {
  // Invisible quads leave before SetTexture, so they never break a batch.
  if (color.a * alphas_.back() <= 0.0f) return;
  SetTexture(texture);
  const glm::vec2 a[3] = {corners[0], corners[1], corners[2]};
  const glm::vec2 au[3] = {uvs[0], uvs[1], uvs[2]};
  const glm::vec2 b[3] = {corners[0], corners[2], corners[3]};
  const glm::vec2 bu[3] = {uvs[0], uvs[2], uvs[3]};
  Triangle(a, au, color);
  Triangle(b, bu, color);
}

void Draw2D::FillRect(const Rect& r, const glm::vec4& color) { Image(r, nullptr, color); }

void Draw2D::RoundedRect(const Rect& r, float radius, const glm::vec4& color) {
  // A radius over half the shorter side would make the corners overlap. A 100 by 40 box asked for
  // 30 gets 20; its two side bands then have no height and `band` skips them.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  if (radius < 0.5f) {
    FillRect(r, color);
    return;
  }
  if (color.a * alphas_.back() <= 0.0f) return;
  SetTexture(0);
  // The straight middle as three bands, each corner as a small fan around
  // its quarter circle's centre: no long thin triangles across the whole
  // shape, which a software rasteriser pays for over every block they cross.
  constexpr int kSteps = 8;
  const float x0 = r.x, x1 = r.x + radius, x2 = r.x + r.w - radius, x3 = r.x + r.w;
  const float y0 = r.y, y1 = r.y + radius, y2 = r.y + r.h - radius, y3 = r.y + r.h;
  const glm::vec2 uv[3] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
  auto band = [&](float ax, float ay, float bx, float by) {
    if (bx - ax <= 0.0f || by - ay <= 0.0f) return;
    const glm::vec2 t1[3] = {{ax, ay}, {bx, ay}, {bx, by}};
    const glm::vec2 t2[3] = {{ax, ay}, {bx, by}, {ax, by}};
    Triangle(t1, uv, color);
    Triangle(t2, uv, color);
  };
  // The bands and corner fans meet without overlapping, so a translucent colour is not blended
  // twice anywhere.
  band(x1, y0, x2, y3);
  band(x0, y1, x1, y2);
  band(x2, y1, x3, y2);
  // Clockwise on screen from the top-right corner; each fan runs from the
  // edge it leaves to the edge it meets, whose ends lie exactly on the bands'.
  const glm::vec2 centres[4] = {{x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  const glm::vec2 starts[4] = {{x2, y0}, {x3, y2}, {x1, y3}, {x0, y1}};
  const glm::vec2 ends[4] = {{x3, y1}, {x2, y3}, {x0, y2}, {x1, y0}};
  for (int corner = 0; corner < 4; ++corner) {
    glm::vec2 previous = starts[corner];
    for (int i = 1; i <= kSteps; ++i) {
      // Angles grow clockwise because y points down. Corner 0 goes from -90 degrees, straight up,
      // to 0, straight right, in steps of 11.25.
      float a = (static_cast<float>(corner) * 90.0f - 90.0f + 90.0f * static_cast<float>(i) / kSteps) * 0.0174532925f;
      const glm::vec2 next =
          i == kSteps ? ends[corner] : centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a));
      const glm::vec2 p[3] = {centres[corner], previous, next};
      Triangle(p, uv, color);
      previous = next;
    }
  }
}

void Draw2D::Image(const Rect& r, const engine::TexturePtr& texture, const glm::vec4& color, const Rect& uv) {
  const glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  const GLuint id = textures_->Get(texture);
  if (texture && texture->renderTarget) {
    // The whole picture's size on screen says whether it needs its mipmaps.
    const glm::mat3& m = transforms_.back();
    // A zero third component leaves out the translation, so only scale and turn count. Dividing by
    // the shown fraction gives the full size: half a texture across 100 pixels means 200 for the
    // whole. The small floor prevents division by zero.
    const float w = glm::length(glm::vec2(m * glm::vec3(r.w, 0.0f, 0.0f))) / std::max(std::abs(uv.w), 1e-6f);
    const float h = glm::length(glm::vec2(m * glm::vec3(0.0f, r.h, 0.0f))) / std::max(std::abs(uv.h), 1e-6f);
    textures_->NoteShown(id, w, h);
  }
  Quad(corners, uvs, color, id);
}

void Draw2D::FilledImage(const Rect& r, const engine::TexturePtr& texture, const glm::vec4& color, const Fill& fill,
                         const Rect& uv) {
  float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  switch (fill.method) {
    case Fill::Method::Horizontal: {
      // Rectangle and texture part shrink together, so the image is revealed rather than squeezed.
      // At 0.25 a 200 pixel bar draws 50 pixels; reversed, it starts 150 pixels in and reads from
      // 0.75 of the texture.
      Rect part = r, partUv = uv;
      part.w = r.w * amount;
      partUv.w = uv.w * amount;
      if (fill.reverse) {
        part.x = r.x + r.w - part.w;
        partUv.x = uv.x + uv.w - partUv.w;
      }
      Image(part, texture, color, partUv);
      return;
    }
    case Fill::Method::Vertical: {
      Rect part = r, partUv = uv;
      part.h = r.h * amount;
      partUv.h = uv.h * amount;
      if (!fill.reverse) {  // from the bottom
        part.y = r.y + r.h - part.h;
        partUv.y = uv.y + uv.h - partUv.h;
      }
      Image(part, texture, color, partUv);
      return;
    }
    case Fill::Method::Radial360: {
      if (color.a * alphas_.back() <= 0.0f) return;
      SetTexture(textures_->Get(texture));
      // A fan from the centre; each point lies on the rectangle's edge.
      glm::vec2 c(r.x + r.w / 2, r.y + r.h / 2);
      auto edge = [&](float angle) {
        glm::vec2 d(std::sin(angle), -std::cos(angle));
        if (fill.reverse) d.x = -d.x;
        // The nearer of the two sides stops the ray. A direction almost parallel to a side gets a
        // huge distance, so the other axis decides.
        float sx = std::abs(d.x) > 1e-6f ? (r.w / 2) / std::abs(d.x) : 1e30f;
        float sy = std::abs(d.y) > 1e-6f ? (r.h / 2) / std::abs(d.y) : 1e30f;
        return c + d * std::min(sx, sy);
      };
      auto uvOf = [&](glm::vec2 p) {
        return glm::vec2(uv.x + (p.x - r.x) / r.w * uv.w, uv.y + (p.y - r.y) / r.h * uv.h);
      };
      const float total = amount * 6.28318530718f;
      // A full turn takes 72 slices, so none spans more than 5 degrees; half a turn takes 36, and
      // the smallest amount still gets one.
      const int steps = std::max(1, static_cast<int>(std::ceil(amount * 72)));
      glm::vec2 prev = edge(0.0f);
      for (int i = 1; i <= steps; ++i) {
        glm::vec2 next = edge(total * static_cast<float>(i) / static_cast<float>(steps));
        const glm::vec2 p[3] = {c, prev, next};
        const glm::vec2 u[3] = {uvOf(c), uvOf(prev), uvOf(next)};
        Triangle(p, u, color);
        prev = next;
      }
      return;
    }
  }
}

// Moves a pen along each line, adding kerning before a glyph and its advance after. MeasureText
// repeats these steps, so a change to the spacing here has to be made there too.
float Draw2D::Text(std::string_view text, glm::vec2 topLeft, int pixelSize, const glm::vec4& color, FontFace face) {
  std::vector<char32_t> codepoints = DecodeUtf8(text);
  const int lineHeight = atlas_.LineHeight(face, pixelSize);
  float x = topLeft.x, y = topLeft.y, widest = 0;
  char32_t previous = 0;
  for (char32_t cp : codepoints) {
    if (cp == U'\n') {
      widest = std::max(widest, x - topLeft.x);
      x = topLeft.x;
      y += static_cast<float>(lineHeight);
      // Prevents kerning between the last character of one line and the first of the next.
      previous = 0;
      continue;
    }
    if (previous) x += static_cast<float>(atlas_.Kerning(face, pixelSize, previous, cp));
    previous = cp;
    const GlyphAtlas::Glyph* g = atlas_.GetGlyph(face, pixelSize, cp);
    if (!g) continue;
    if (g->width > 0) {
      const glm::vec2 corners[4] = {{x, y},
                                    {x + static_cast<float>(g->width), y},
                                    {x + static_cast<float>(g->width), y + static_cast<float>(g->height)},
                                    {x, y + static_cast<float>(g->height)}};
      const glm::vec2 uvs[4] = {g->uv0, {g->uv1.x, g->uv0.y}, g->uv1, {g->uv0.x, g->uv1.y}};
      // The atlas texture is read after GetGlyph, and the quad is queued before the next glyph is
      // fetched, so a restart of the atlas between glyphs finds these vertices ready to flush.
      Quad(corners, uvs, color, atlas_.texture());
    }
    x += static_cast<float>(g->advance);
  }
  return std::max(widest, x - topLeft.x);
}

// Empty text still measures one line high, and a trailing '\n' adds a further line.
glm::vec2 Draw2D::MeasureText(std::string_view text, int pixelSize, FontFace face) {
  std::vector<char32_t> codepoints = DecodeUtf8(text);
  const int lineHeight = atlas_.LineHeight(face, pixelSize);
  float x = 0, widest = 0;
  int lines = 1;
  char32_t previous = 0;
  for (char32_t cp : codepoints) {
    if (cp == U'\n') {
      widest = std::max(widest, x);
      x = 0;
      ++lines;
      previous = 0;
      continue;
    }
    if (previous) x += static_cast<float>(atlas_.Kerning(face, pixelSize, previous, cp));
    previous = cp;
    if (const GlyphAtlas::Glyph* g = atlas_.GetGlyph(face, pixelSize, cp)) x += static_cast<float>(g->advance);
  }
  return {std::max(widest, x), static_cast<float>(lines * lineHeight)};
}

void Draw2D::PushTransform(const glm::mat3& transform) { transforms_.push_back(transforms_.back() * transform); }

void Draw2D::PopTransform() {
  // The bottom entry is never removed, so an unmatched pop does nothing and back() stays valid.
  if (transforms_.size() > 1) transforms_.pop_back();
}

void Draw2D::PushAlpha(float alpha) { alphas_.push_back(alphas_.back() * std::clamp(alpha, 0.0f, 1.0f)); }

void Draw2D::PopAlpha() {
  if (alphas_.size() > 1) alphas_.pop_back();
}

void Draw2D::PushClip(const Rect& r, float cornerRadius) {
  const glm::mat3& m = transforms_.back();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 p :
       {glm::vec2(r.x, r.y), glm::vec2(r.x + r.w, r.y), glm::vec2(r.x, r.y + r.h), glm::vec2(r.x + r.w, r.y + r.h)}) {
    glm::vec2 q = Apply(m, p);
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  Rect clip{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  if (!clips_.empty()) {
    const Rect& outer = clips_.back().rect;
    float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
    float x1 = std::min(clip.x + clip.w, outer.x + outer.w), y1 = std::min(clip.y + clip.h, outer.y + outer.h);
    // Regions that do not meet give a size of 0, never a negative one, which glScissor would
    // reject. An outer clip from 0 to 100 and an inner one from 80 to 150 leave 80 to 100.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  // What is queued belongs to the old clip and must be drawn under it. A recording holds vertices
  // but no clip, so it cannot be kept across this change.
  Flush();
  recordingSpoilt_ = recordingSpoilt_ || recording_;
  clips_.push_back({clip, std::clamp(cornerRadius, 0.0f, std::min(clip.w, clip.h) / 2)});
  ApplyClip();
}

void Draw2D::PopClip() {
  if (clips_.empty()) return;
  Flush();
  recordingSpoilt_ = recordingSpoilt_ || recording_;
  clips_.pop_back();
  ApplyClip();
}

void Draw2D::ApplyClip() {
  shader_.Use();
  if (clips_.empty()) {
    shader_.Set("uClipRadius", 0.0f);
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const Rect& c = clips_.back().rect;
  shader_.Set("uClip", glm::vec4(c.x, c.y, c.w, c.h));
  shader_.Set("uClipRadius", clips_.back().radius);
  glEnable(GL_SCISSOR_TEST);
  // Scissor boxes count from the bottom left.
  auto x = static_cast<GLint>(std::floor(c.x));
  // With a height of 720, a clip at y 100 that is 50 high has its lower edge at 150, which gives
  // 570 from the bottom.
  auto y = static_cast<GLint>(std::floor(static_cast<float>(height_) - (c.y + c.h)));
  glScissor(x, y, static_cast<GLsizei>(std::ceil(c.w)), static_cast<GLsizei>(std::ceil(c.h)));
}

}  // namespace render
