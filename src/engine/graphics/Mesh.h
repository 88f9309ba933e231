#pragma once
// A triangle mesh as the renderer draws it: positions, normals, vertex colours,
// texture coordinates and a triangle index list. Meshes are plain data and are
// shared between the objects that show the same shape.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  void Clear();
  // Appends another mesh moved by `transform`, tinted with `color`.
  void Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& color);
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
