#pragma once
// The six planes of a view volume, taken from a view-projection matrix, and
// the test the collector culls with: a box is out only when it lies wholly
// behind one plane, so nothing on screen is ever dropped.
#include <glm/glm.hpp>

namespace render {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  bool empty = true;

  void Add(const glm::vec3& p) {
    if (empty) {
      min = max = p;
      empty = false;
    } else {
      min = glm::min(min, p);
      max = glm::max(max, p);
    }
  }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection) {
    glm::mat4 m = glm::transpose(viewProjection);
    planes_[0] = m[3] + m[0];
    planes_[1] = m[3] - m[0];
    planes_[2] = m[3] + m[1];
    planes_[3] = m[3] - m[1];
    planes_[4] = m[3] + m[2];
    planes_[5] = m[3] - m[2];
  }

  // `local` box placed by `model` (any affine matrix).
  bool Intersects(const Bounds& local, const glm::mat4& model) const {
    if (local.empty) return false;
    glm::vec3 c = glm::vec3(model * glm::vec4(local.center(), 1.0f));
    glm::vec3 e = local.extents();
    // Extents of the moved box along the world axes.
    glm::mat3 a = glm::mat3(model);
    glm::vec3 we(std::abs(a[0].x) * e.x + std::abs(a[1].x) * e.y + std::abs(a[2].x) * e.z,
                 std::abs(a[0].y) * e.x + std::abs(a[1].y) * e.y + std::abs(a[2].y) * e.z,
                 std::abs(a[0].z) * e.x + std::abs(a[1].z) * e.y + std::abs(a[2].z) * e.z);
    for (const glm::vec4& p : planes_) {
      float r = std::abs(p.x) * we.x + std::abs(p.y) * we.y + std::abs(p.z) * we.z;
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    }
    return true;
  }

 private:
  glm::vec4 planes_[6];
};

}  // namespace render
