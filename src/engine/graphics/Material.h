#pragma once
// A surface description the renderer draws with: a name (car models name their
// paintable materials), a base colour and textures by property name
// ("_BaseMap"). Textures are resource paths; the renderer loads them.
#include <map>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f)) : name_(std::move(name)), color_(color) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }

  // The texture path bound to `property`, or "" when none is.
  std::string GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
  }
  void SetTexture(const std::string& property, std::string texture) { textures_[property] = std::move(texture); }
  const std::map<std::string, std::string>& textures() const { return textures_; }

 private:
  std::string name_;
  glm::vec4 color_{1.0f};
  std::map<std::string, std::string> textures_;
};

}  // namespace engine
