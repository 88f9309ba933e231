/*
 * Converts between a transform's stored local position, rotation and scale and their world values.
 * Nothing is cached: world values are computed by walking the parent chain again, so their cost
 * grows with depth. World setters convert through the parent and store a local value, so a later
 * move of the parent carries the child along.
 */
#include "engine/object/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first: Z, then X, then Y. ToEuler's matrix terms depend on this
  // exact order.
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of Euler(): rotation = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin returns NaN.
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With X within about 0.8 degrees of 90 or -90, Y and Z turn about nearly the same axis, so Z
    // is set to 0 and Y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  // An angle of -30 comes back as 330. X comes from asin and spans only -90 to 90, so (120, 0, 0)
  // reads back as the equal rotation (60, 180, 180).
  for (int i = 0; i < 3; ++i)
    if (deg[i] < 0.0f) deg[i] += 360.0f;
  return deg;
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = Euler(degrees); }

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  m = glm::scale(m, localScale_);
  return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = localMatrix();
  for (Transform* p = parent(); p != nullptr; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  Transform* p = parent();
  if (!p) return localPosition_;
  return p->TransformPoint(localPosition_);
}

glm::quat Transform::rotation() const {
  glm::quat r = localRotation_;
  for (Transform* p = parent(); p != nullptr; p = p->parent()) r = p->localRotation_ * r;
  return r;
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  // A per-axis product that ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
  // degrees about Z still reports x = 2, though the stretch runs along its y.
  for (Transform* p = parent(); p != nullptr; p = p->parent()) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = parent();
  // Solves parent * local = world for local.
  localRotation_ = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  glm::vec3 dir = worldTarget - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Left-handed convention: +Z is forward, +Y up, +X right.
  glm::vec3 right = glm::cross(worldUp, dir);
  // Looking straight along worldUp leaves a zero cross product; with the default up, X is still
  // perpendicular to the view.
  if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);
  right = glm::normalize(right);
  // worldUp need not be perpendicular to dir, so up is rebuilt: quat_cast needs an orthonormal
  // basis.
  glm::vec3 up = glm::cross(dir, right);
  glm::mat3 basis(right, up, dir);
  SetRotation(glm::quat_cast(basis));
}

}  // namespace engine
