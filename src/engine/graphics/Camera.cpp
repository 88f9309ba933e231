/*
 * Keeps one shared list of enabled cameras and turns a camera's settings into view and projection
 * matrices. OnEnable adds a camera to the list; OnDisable and the destructor both take it off, so
 * the list holds no destroyed camera. The search for the main camera walks that same list, so
 * enabling order decides between equal candidates.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>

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
  // A point 5 units ahead of an unrotated camera at the origin stays at z = 5 after the inverse
  // and becomes z = -5 after the flip.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  // The floor keeps a zero-width viewport from causing a division by zero in the projection.
  aspect = std::max(aspect, 1e-4f);
  if (orthographic_) {
    // The size is half the height: 5 with an aspect of 2 shows 20 units across and 10 up.
    float h = orthographicSize_;
    return glm::ortho(-h * aspect, h * aspect, -h, h, near_, far_);
  }
  return glm::perspective(glm::radians(fieldOfView_), aspect, near_, far_);
}

void Camera::OnEnable() {
  auto& cameras = Listed();
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { Unlist(); }

// Removing a camera that is not listed changes nothing, so disabling and then destroying one is
// fine.
void Camera::Unlist() {
  auto& cameras = Listed();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

}  // namespace engine
