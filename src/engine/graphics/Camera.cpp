/*
 * Tracks the enabled cameras and turns a camera's settings into view and projection matrices.
 * OnEnable lists a camera; OnDisable and the destructor both take it out, because the list holds
 * raw pointers that must not outlive their cameras.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/GameObject.h"

namespace engine {

namespace {
std::vector<Camera*>& Listed() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::~Camera() { Unlist(); }

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

Camera* Camera::main() {
  const auto& cameras = Listed();
  for (Camera* c : cameras)
    if (c->gameObject()->tag() == "MainCamera") return c;
  for (Camera* c : cameras)
    if (!c->targetTexture()) return c;
  return nullptr;
}

void Camera::SetRoot(GameObject* root) { root_ = root ? root->SelfRef() : Ref<GameObject>(); }

const std::vector<Camera*>& Camera::allCameras() { return Listed(); }

glm::mat4 Camera::worldToCameraMatrix() const {
  // The engine's frame is left-handed (+Z forward); flipping Z gives the
  // right-handed view space the projection expects. Scale never reaches the view.
  const Transform& t = transform();
  glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // A point 5 units ahead of the camera ends up at z = -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  aspect = std::max(aspect, 1e-4f);
  if (orthographic_) {
    float h = orthographicSize_;
    // Half height 5 at aspect 2 shows x from -10 to 10. This path returns before the lens shift
    // and ignores the minimum aspect.
    return glm::ortho(-h * aspect, h * aspect, -h, h, near_, far_);
  }
  glm::mat4 p = glm::perspective(glm::radians(FieldOfViewFor(aspect)), aspect, near_, far_);
  // clip.w is -z: these terms add the shift to the normalised position.
  p[2][0] -= lensShift_.x;
  p[2][1] -= lensShift_.y;
  return p;
}

float Camera::FieldOfViewFor(float aspect) const {
  if (minAspect_ <= 0.0f || aspect >= minAspect_) return fieldOfView_;
  // Keeps tan(half angle) * aspect equal to its value at the minimum aspect. With 60 degrees,
  // minimum 1 and aspect 0.5, tan 30 = 0.577 doubles to 1.155, giving about 98 degrees.
  const float half = std::atan(std::tan(glm::radians(fieldOfView_) * 0.5f) * minAspect_ / std::max(aspect, 1e-4f));
  // The cap stays clear of 180 degrees, where the projection breaks down; past it the sides do get
  // cut.
  return std::min(glm::degrees(2.0f * half), 170.0f);
}

void Camera::OnEnable() {
  auto& cameras = Listed();
  // Guards against listing a camera twice; one enabled again goes to the end.
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { Unlist(); }

void Camera::Unlist() {
  auto& cameras = Listed();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

}  // namespace engine
