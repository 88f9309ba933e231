#pragma once
// The world frame of one transform, kept for a caller that reads it every
// frame while it rarely moves (the road piece under a follower, the
// follower's own parent). Track() compares the transform's and each
// ancestor's local position, rotation and scale, bit for bit, with those the
// frame was taken from, and takes it again only when one of them differs; so
// what it hands out is always exactly what the transform itself would compute
// now, and holds no pointer it ever follows.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

class WorldFrame {
 public:
  // Makes the frame that of `t` as it stands now (null: the world itself).
  void Track(const Transform* t);

  // Transform::localToWorldMatrix(), worldToLocalMatrix(), rotation() and its inverse.
  const glm::mat4& localToWorld() const { return localToWorld_; }
  const glm::mat4& worldToLocal();
  const glm::quat& rotation() const { return rotation_; }
  const glm::quat& inverseRotation();

  glm::vec3 TransformPoint(const glm::vec3& local) const { return glm::vec3(localToWorld_ * glm::vec4(local, 1.0f)); }
  glm::vec3 InverseTransformPoint(const glm::vec3& world) { return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f)); }

  // How many times the frame was taken anew (for tests).
  long Takes() const { return takes_; }

 private:
  // Chains deeper than this are taken anew at every call.
  static constexpr int kMaxDepth = 8;
  struct Link {
    const Transform* transform;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  bool Matches(const Transform* t) const;
  void Take(const Transform* t);

  std::array<Link, kMaxDepth> chain_{};
  int depth_ = -1;  // -1: nothing taken yet
  glm::mat4 localToWorld_{1.0f};
  glm::mat4 worldToLocal_{1.0f};
  glm::quat rotation_{1, 0, 0, 0};
  glm::quat inverseRotation_{1, 0, 0, 0};
  bool haveInverse_ = false;
  bool haveInverseRotation_ = false;
  long takes_ = 0;
};

}  // namespace engine
