#pragma once
// Screen-space drawing over the 3D frame: coloured and textured quads,
// images filled part-way (bars, round timers) and text from the glyph atlas.
// Coordinates are pixels with the origin at the top left and y down. A stack
// of 2D transforms places everything drawn (so a widget tree draws each node
// in its own frame, scaled or turned by its tweens), a stack of alphas fades
// whole groups (canvas groups), and a stack of clip rectangles cuts drawing
// to a region (scroll areas). Quads are batched until the clip changes, a
// second texture is asked for, or End() is called: plain shapes read no
// texture, so they share the batch of the text or picture around them.
//
// A caller that draws the same thing frame after frame (a UI label) can keep
// what it drew: Recorded() hands back the quads recorded under a key in the
// last pass, already in frame pixels, and Replay() draws them again without
// laying anything out; a key not asked for during a pass is dropped when the
// pass ends, and a glyph atlas that starts over drops them all.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/graphics/Material.h"
#include "render/GlShader.h"
#include "render/GlyphAtlas.h"

namespace render {

class GlTextureCache;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
};

// How an image is filled part-way; `amount` is clamped to 0..1.
struct Fill {
  enum class Method { Horizontal, Vertical, Radial360 };
  Method method = Method::Horizontal;
  float amount = 1.0f;
  // Horizontal: from the right instead of the left. Vertical: from the top
  // instead of the bottom. Radial360: anticlockwise instead of clockwise (from the top).
  bool reverse = false;
};

class Draw2D {
 public:
  Draw2D() = default;
  ~Draw2D();
  Draw2D(const Draw2D&) = delete;
  Draw2D& operator=(const Draw2D&) = delete;

  bool Init(GlTextureCache& textures, std::string* error);

  // Starts a 2D pass over a `width` x `height` framebuffer (blending on, no depth).
  void Begin(int width, int height);
  void End();

  void FillRect(const Rect& r, const glm::vec4& color);
  // A rectangle with round corners of `radius` pixels (panels, buttons).
  void RoundedRect(const Rect& r, float radius, const glm::vec4& color);
  // `uv` is the part of the texture, in fractions with the origin at the image's top left.
  void Image(const Rect& r, const engine::TexturePtr& texture, const glm::vec4& color = glm::vec4(1.0f),
             const Rect& uv = {0, 0, 1, 1});
  void FilledImage(const Rect& r, const engine::TexturePtr& texture, const glm::vec4& color, const Fill& fill,
                   const Rect& uv = {0, 0, 1, 1});
  // Any quad: corners in order top-left, top-right, bottom-right, bottom-left.
  void Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color, GLuint texture);

  // Draws `text` with its first line's top-left at `topLeft`; '\n' starts a new
  // line. Returns the width of the widest line.
  float Text(std::string_view text, glm::vec2 topLeft, int pixelSize, const glm::vec4& color,
             FontFace face = FontFace::Regular);
  // Width of the widest line and height of all lines, as Text() would draw them.
  glm::vec2 MeasureText(std::string_view text, int pixelSize, FontFace face = FontFace::Regular);

  // The pushed transform is applied after the current one (child of it).
  void PushTransform(const glm::mat3& transform);
  void PopTransform();
  // The pushed alpha multiplies the current one.
  void PushAlpha(float alpha);
  void PopAlpha();
  // Clip to `r` (in the current transform, as its bounding box) within the
  // current clip; with `cornerRadius` (pixels) its corners are rounded, so a
  // highlight stays inside a rounded button.
  void PushClip(const Rect& r, float cornerRadius = 0.0f);
  void PopClip();

  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Recording {
    struct Part {
      GLuint texture = 0;
      std::vector<Vertex> vertices;
    };
    std::vector<Part> parts;
  };
  // What `owner` drew under `key` in this pass or the last, drawn with the
  // same transform and alpha as now; null when it must be drawn again.
  const Recording* Recorded(const void* owner, const std::string& key);
  void Replay(const Recording& recording);
  // Everything drawn until EndRecording() is also kept for `owner` under
  // `key`, unless it changed the clip or the atlas started over meanwhile.
  void BeginRecording(const void* owner, std::string key);
  void EndRecording();

  GlyphAtlas& atlas() { return atlas_; }
  int drawCalls() const { return drawCalls_; }
  size_t recordings() const { return recordings_.size(); }

 private:
  struct Kept {
    std::string key;
    glm::mat3 transform{1.0f};
    float alpha = 1.0f;
    uint64_t pass = 0;
    Recording recording;
  };
  void Flush();
  void SetTexture(GLuint texture);
  void Triangle(const glm::vec2 p[3], const glm::vec2 uv[3], const glm::vec4& color);
  void ApplyClip();

  GlShader shader_;
  GlTextureCache* textures_ = nullptr;
  GlyphAtlas atlas_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<Vertex> vertices_;
  GLuint texture_ = 0;  // the open batch's texture; 0 while it holds plain shapes only
  GLuint drawing_ = 0;  // what the shape being drawn reads
  bool plain_ = true;  // it reads no texture
  std::vector<glm::mat3> transforms_{glm::mat3(1.0f)};
  std::vector<float> alphas_{1.0f};
  struct Clip {
    Rect rect;
    float radius = 0.0f;
  };
  std::vector<Clip> clips_;
  int width_ = 0, height_ = 0;
  int drawCalls_ = 0;
  std::unordered_map<const void*, Kept> recordings_;
  Kept* recording_ = nullptr;
  const void* recordingOwner_ = nullptr;
  bool recordingSpoilt_ = false;
  uint64_t pass_ = 0;
};

}  // namespace render
