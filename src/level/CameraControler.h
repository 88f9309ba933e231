#pragma once
// The chase camera. The rig rides its own spline follower along the current
// road piece (the run keeps it on the right piece); this behaviour adds the
// intro zoom, the wide fever view, the sideways slide that mirrors the car's
// steering, the shakes of landings and crashes and the pull-up at the finish.
// Offsets and shakes act on the inner `cameraTransform` only, so they never
// disturb the follower.
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"

namespace engine {
class Camera;
class SplineFollower;
class Transform;
}  // namespace engine

namespace tempodash {

class CameraControler : public engine::Component {
 public:
  static constexpr float startFov = 40.0f;
  static constexpr float endFov = 60.0f;
  static constexpr float feverFov = 80.0f;

  engine::Transform* cameraTransform = nullptr;
  engine::SplineFollower* splineController = nullptr;
  glm::vec3 cameraPos{0.0f, 1.35f, -3.8f};
  glm::quat cameraRota{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Camera* camera = nullptr;
  float lookShift = 0.0f;  // the frame's current slide, in halves of its height

  void Awake() override;
  // Frames the road ahead: over a crest or a climb the frame slides (without
  // turning the camera) to keep the road a little ahead at its usual height.
  void LateUpdate() override;
  // Units of road beyond the camera's follower that the frame keeps in view.
  static constexpr float kLookAhead = 16.0f;

  void Play();
  void Pause();
  void Stop();
  void StartCameraChange(float time, std::function<void()> func);
  void EndCameraChange(float time);
  void ChangeFeverFov(bool isFever);
  void ChangeCameraPosX(float x);
  void SetCameraPosByType(int type, float time, float pieRadius);
  void JumpShakeCamera();
  void JumpShakeCamera2();
  void StrikeShakeCamera();

 private:
  void ShakeFromRest();
};

}  // namespace tempodash
