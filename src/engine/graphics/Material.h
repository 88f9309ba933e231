#pragma once
// What a renderer paints a mesh with: a name (content code finds paintable
// materials by it), a base colour, and textures by shader property name
// ("_BaseMap"). Textures are generated images or resource paths the renderer
// loads; the game only swaps them.
#include <cstdint>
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
  std::vector<uint8_t> pixels;  // width * height * 4, rows top first
};

using TexturePtr = std::shared_ptr<const Texture>;

class Material {
 public:
  explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f)) : name_(std::move(name)), color_(color) {}

  const std::string& name() const { return name_; }
  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }

  // Null when the property has no texture.
  TexturePtr GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, TexturePtr texture);

 private:
  std::string name_;
  glm::vec4 color_;
  std::map<std::string, TexturePtr> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
