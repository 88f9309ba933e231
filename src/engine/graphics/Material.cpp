#include "engine/graphics/Material.h"

namespace engine {

TexturePtr Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& property, TexturePtr texture) { textures_[property] = std::move(texture); }

}  // namespace engine
