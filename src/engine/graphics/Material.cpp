/*
 * Looks up named material properties and hands out the revision numbers that mark changes.
 */
#include "engine/graphics/Material.h"

#include <atomic>

namespace engine {

TexturePtr Material::GetTexture(const std::string& property) const {
  // Searching with find, not [], keeps a read from adding an empty entry.
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

glm::vec4 Material::GetColor(const std::string& property, const glm::vec4& fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetTexture(const std::string& property, TexturePtr texture) {
  textures_[property] = std::move(texture);
  Changed();
}

uint64_t Material::Revision::Next() {
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough: the numbers must only differ, and no other data is published through
  // them.
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
