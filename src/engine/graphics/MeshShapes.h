#pragma once
#include <glm/glm.hpp>

#include "engine/graphics/Mesh.h"

namespace engine {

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
