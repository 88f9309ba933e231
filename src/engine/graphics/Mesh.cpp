#include "engine/graphics/Mesh.h"

#include <cmath>

namespace engine {

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& color) {
  auto base = static_cast<uint32_t>(positions.size());
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
    normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
    colors.push_back(color * (i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f)));
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
  }
  for (uint32_t index : other.indices) indices.push_back(base + index);
}

}  // namespace engine
