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
  // Bumped by code that edits a mesh in place, so that drawers upload it again.
  uint64_t revision = 0;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  void Clear();
  // Appends another mesh moved by `transform`, tinted with `color`.
  void Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& color);
};

using MeshPtr = std::shared_ptr<const Mesh>;

// Shapes the content code assembles its objects from; each is centred on the
// origin with unit size unless said otherwise, and white.
class MeshShapes {
 public:
  static Mesh Box(const glm::vec3& size);
  // Axis along +Y, `segments` around.
  static Mesh Cylinder(float radius, float height, int segments);
  // A flat disc facing +Z.
  static Mesh Disc(float radius, int segments);
  // A flat five-pointed star facing +Z with some depth.
  static Mesh Star(float outer, float inner, float depth);
};

}  // namespace engine
