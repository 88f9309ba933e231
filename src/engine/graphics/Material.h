#pragma once
// What a renderer paints a mesh with: a name (content code finds paintable
// materials by it), a base colour, and textures by shader property name
// ("_BaseMap"). Textures are generated images or resource paths the renderer
// loads; the game only swaps them.
//
// Named colours and numbers carry the rest of the look ("_EmissionColor" for
// glow and hit flashes, the sky's gradient colours); the blend mode says
// whether the surface is drawn solid or blended over what lies behind it.
// Every change gives the material a new revision, unique across all
// materials, so a drawer can tell that a picture made with it is out of date.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// An RGBA8 image made in code, or just the resource path of one.
struct Texture {
  std::string path;
  int width = 0;
  int height = 0;
  mutable std::vector<uint8_t> pixels;  // width * height * 4, rows top first
  // Generated art that only a screen shows is painted when first drawn: the
  // renderer calls EnsurePainted, which runs `painter` once (main thread).
  mutable std::function<void(std::vector<uint8_t>&)> painter;
  void EnsurePainted() const {
    if (!painter) return;
    auto paint = std::move(painter);
    painter = nullptr;
    paint(pixels);
  }
  // Drawn by a camera on the GPU (RenderTexture.h): no pixels here, and its
  // rows are stored bottom first, as a framebuffer's are.
  bool renderTarget = false;
};

using TexturePtr = std::shared_ptr<const Texture>;

class Material {
 public:
  explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f)) : name_(std::move(name)), color_(color) {}

  const std::string& name() const { return name_; }
  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& color) {
    color_ = color;
    Changed();
  }
  uint64_t revision() const { return revision_.value; }

  // Colour properties by name; an unset one reads as `fallback`.
  glm::vec4 GetColor(const std::string& property, const glm::vec4& fallback = glm::vec4(0.0f)) const;
  void SetColor(const std::string& property, const glm::vec4& color) {
    colors_[property] = color;
    Changed();
  }
  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  void SetFloat(const std::string& property, float value) {
    floats_[property] = value;
    Changed();
  }

  enum class BlendMode {
    Opaque,  // solid, drawn first, grouped by material
    Alpha,  // blended by alpha, drawn after the solid pass, back to front
    Additive,  // adds light (glows, sparks), drawn with the blended pass
  };
  BlendMode blendMode() const { return blendMode_; }
  void SetBlendMode(BlendMode mode) {
    blendMode_ = mode;
    Changed();
  }

  // Null when the property has no texture.
  TexturePtr GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, TexturePtr texture);

 private:
  // A copy is a new material: it takes a revision of its own.
  struct Revision {
    static uint64_t Next();
    uint64_t value = Next();
    Revision() = default;
    Revision(const Revision&) : value(Next()) {}
    Revision& operator=(const Revision&) {
      value = Next();
      return *this;
    }
  };
  void Changed() { revision_.value = Revision::Next(); }

  std::string name_;
  glm::vec4 color_;
  std::map<std::string, TexturePtr> textures_;
  std::map<std::string, glm::vec4> colors_;
  std::map<std::string, float> floats_;
  BlendMode blendMode_ = BlendMode::Opaque;
  Revision revision_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
