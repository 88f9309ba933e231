#pragma once
// Colliders: a box or a sphere in the local space of its object. A collider
// with isTrigger set reports enter events instead of blocking (the game only
// uses triggers). Colliders on an object with a Rigidbody, or marked dynamic,
// are tested against everything each fixed step; all others are static and
// kept in a uniform grid, so thousands of track objects cost little.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

// World-space bounds.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere };

  bool isTrigger = true;
  glm::vec3 center{0.0f};

  Shape shape() const { return shape_; }
  // Moving colliders without a Rigidbody (swinging hammers) set this.
  void SetDynamic(bool dynamic);
  bool dynamic() const { return dynamic_; }
  // Static colliders cache their world pose; call after moving one by hand.
  void SyncTransform();

  // World pose as an oriented box: centre, half extents along the three axes.
  struct Oriented {
    glm::vec3 centre;
    glm::vec3 axis[3];
    glm::vec3 half;
    float radius;  // spheres: world radius (largest scale)
  };
  Oriented WorldShape() const;
  Bounds WorldBounds() const;
  bool Overlaps(const Collider& other) const;
  // The same tests on shapes already taken (a moving collider's shape is
  // taken once per fixed step, however many others it is tested against).
  static Bounds BoundsOf(const Oriented& shape, Shape kind);
  static bool Overlaps(const Oriented& a, Shape aKind, const Oriented& b, Shape bKind);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(Shape shape) : shape_(shape) {}
  virtual glm::vec3 LocalHalfExtents() const = 0;

 private:
  friend class PhysicsWorld;
  Shape shape_;
  bool dynamic_ = false;
  bool registered_ = false;
  bool pending_ = false;  // waiting in the world's list to be filed at the next step
  bool moving_ = false;  // in the world's list of moving colliders, at `movingSlot_`
  size_t movingSlot_ = 0;
  uint32_t stamp_ = 0;  // de-duplicates grid hits within one query
  Bounds filed_;  // a static collider's bounds as filed in the grid
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  explicit BoxCollider(glm::vec3 boxSize) : Collider(Shape::Box), size(boxSize) {}
  glm::vec3 size{1.0f};

 protected:
  glm::vec3 LocalHalfExtents() const override { return size * 0.5f; }
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  explicit SphereCollider(float r) : Collider(Shape::Sphere), radius(r) {}
  float radius = 0.5f;

 protected:
  glm::vec3 LocalHalfExtents() const override { return glm::vec3(radius); }
};

// Marks its object's colliders as moving bodies that are tested every fixed step.
class Rigidbody : public Component {
 public:
  bool isKinematic = true;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
