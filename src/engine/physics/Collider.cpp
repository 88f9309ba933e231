/*
 * Takes a collider's box or sphere from local space into the world, bounds it with an axis-aligned
 * box and tests two such shapes for overlap. PhysicsWorld files static colliders by the bounds and
 * runs the exact test on pairs whose bounds meet. Enabling enters a collider in that world and
 * disabling withdraws it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() {
  // PhysicsWorld::Get() goes through Engine::Instance(), so without an engine there is no world to
  // leave and the call must be skipped.
  if (Engine::Instance()) PhysicsWorld::Get().Remove(this);
}

void Collider::SetDynamic(bool dynamic) {
  if (dynamic_ == dynamic) return;
  if (registered_) {
    // Add reads dynamic_ to choose between the moving list and the grid, and returns at once for a
    // registered collider, so the flag has to change between the two calls.
    PhysicsWorld::Get().Remove(this);
    dynamic_ = dynamic;
    PhysicsWorld::Get().Add(this);
  } else {
    dynamic_ = dynamic;
  }
}

void Collider::SyncTransform() {
  if (registered_) PhysicsWorld::Get().Refresh(this);
}

Collider::Oriented Collider::WorldShape() const {
  glm::mat4 m = transform().localToWorldMatrix();
  Oriented o;
  o.centre = glm::vec3(m * glm::vec4(center, 1.0f));
  glm::vec3 half = LocalHalfExtents();
  float maxScale = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // A column's length is the world scale along that local axis: a box of size 2 under scale 3
    // has half extent 1 and ends with 3.
    glm::vec3 column(m[i]);
    float length = glm::length(column);
    maxScale = std::max(maxScale, length);
    o.axis[i] = length > 1e-9f ? column / length : glm::vec3(i == 0, i == 1, i == 2);
    o.half[i] = half[i] * length;
  }
  o.radius = shape_ == Shape::Sphere ? half.x * maxScale : 0.0f;
  if (shape_ == Shape::Sphere) o.half = glm::vec3(o.radius);
  return o;
}

Bounds Collider::WorldBounds() const { return BoundsOf(WorldShape(), shape_); }

Bounds Collider::BoundsOf(const Oriented& o, Shape kind) {
  glm::vec3 extent;
  if (kind == Shape::Sphere) {
    extent = glm::vec3(o.radius);
  } else {
    // Each world axis sums the box's three half extents as seen along it; a cube of half extent 1
    // turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 in x.
    for (int k = 0; k < 3; ++k)
      extent[k] =
          std::fabs(o.axis[0][k]) * o.half.x + std::fabs(o.axis[1][k]) * o.half.y + std::fabs(o.axis[2][k]) * o.half.z;
  }
  return {o.centre - extent, o.centre + extent};
}

namespace {

bool BoxBox(const Collider::Oriented& a, const Collider::Oriented& b) {
  // Separating axis test over the 15 candidate axes.
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      // Nearly parallel edges have a cross product close to zero; the small surplus keeps rounding
      // from reading that as a gap.
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
  glm::vec3 d = b.centre - a.centre;
  float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    if (std::fabs(t[i]) > a.half[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + b.half[j]) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
      float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
      float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tl) > ra + rb) return false;
    }
  return true;
}

bool SphereBox(const Collider::Oriented& s, const Collider::Oriented& b) {
  glm::vec3 d = s.centre - b.centre;
  glm::vec3 closest = b.centre;
  for (int i = 0; i < 3; ++i) {
    // A sphere centre inside the box is clamped to itself, which leaves a gap of zero and counts
    // as overlap.
    float dist = std::clamp(glm::dot(d, b.axis[i]), -b.half[i], b.half[i]);
    closest += dist * b.axis[i];
  }
  glm::vec3 gap = s.centre - closest;
  return glm::dot(gap, gap) <= s.radius * s.radius;
}

}  // namespace

bool Collider::Overlaps(const Collider& other) const {
  return Overlaps(WorldShape(), shape_, other.WorldShape(), other.shape_);
}

bool Collider::Overlaps(const Oriented& a, Shape aKind, const Oriented& b, Shape bKind) {
  bool aSphere = aKind == Shape::Sphere, bSphere = bKind == Shape::Sphere;
  if (aSphere && bSphere) {
    glm::vec3 d = a.centre - b.centre;
    float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
  }
  if (aSphere) return SphereBox(a, b);
  if (bSphere) return SphereBox(b, a);
  return BoxBox(a, b);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().RefreshBodies(gameObject()); }

void Rigidbody::OnDisable() {
  if (Engine::Instance()) PhysicsWorld::Get().RefreshBodies(gameObject());
}

}  // namespace engine
