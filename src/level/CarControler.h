#pragma once
// Looks and steering of a car, shared by the player's car and the robots.
// Steering slides the road follower that carries the car sideways and yaws
// the car and its front wheels towards the drag; the run's events show as
// particles, flashes and animations. Each particle effect is an object whose
// systems play when it is switched on (RunEffects builds them).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/graphics/Material.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/spline/VolumeFollower.h"
#include "engine/tween/Tween.h"

namespace engine {
class UIAnimator;
}

namespace tempodash {

class CameraControler;

class CarControler : public engine::Component {
 public:
  engine::VolumeFollower* volumeController = nullptr;
  CameraControler* cameraControler = nullptr;
  engine::GameObject* rigidbody = nullptr;  // the car body object
  int32_t CarID = 0;
  engine::GameObject* dropParticleSystem = nullptr;
  engine::GameObject* carBoomParticleSystem = nullptr;
  engine::GameObject* smokeParticleSystem = nullptr;
  engine::GameObject* spreadParticleSystem = nullptr;
  engine::GameObject* clickParticleSystem = nullptr;
  engine::GameObject* starParticleSystem = nullptr;
  engine::GameObject* invincibleEffect = nullptr;
  engine::GameObject* speedEffect = nullptr;
  engine::GameObject* waveEffect = nullptr;
  engine::UIAnimator* carAnimator = nullptr;
  engine::GameObject* wheelL = nullptr;
  engine::GameObject* wheelR = nullptr;
  // How bright the note and hit blinks are with reduced motion.
  static constexpr float kGentleFlash = 0.35f;
  float angleMax = 25.0f;
  float rtSpeed = 5.0f;
  glm::vec3 r1{0.0f};
  glm::vec3 r2{0.0f};
  bool isMove = false;
  float moveDtTime = 0.0f;
  // A robot turns for a whole lane change at once: asked every frame for the
  // same yaw, it lets the running turn go on instead of starting it again.
  // The player's car restarts its turn at every drag step, as it always has
  // (its touch volume turns with it, so its turns decide what it catches).
  bool steadyTurns = false;

  static constexpr const char* EmissionColor = "_EmissionColor";
  static constexpr const char* Hit01 = "Hit01";
  static constexpr const char* Hit02 = "Hit02";

  void OnEnable() override;
  void Update() override;

  void Move(float x);
  void Rotate(float x);
  void RotateEnd();
  void FallAction();
  void PlayBoomParticle();
  void PlayNoteParticle();
  void PlaySpreadParticle();
  void PlayStarParticle();
  void PlayBln(const engine::MaterialPtr& material, const glm::vec4& color);
  void PlayHitEffect(int type);
  void PlayFeverEffect();
  void StopFeverEffect();
  void PlayStayAction();
  void PlayWinAction();
  void SetInvincible(bool active);
  void StartAnimation();

  // Seconds a yaw change from `from` to `to` takes (at least 0.05 s).
  float YawDuration(float from, float to) const;

 private:
  void TurnTo(const glm::vec3& euler, float duration);
  // True while the turn started last still runs towards `euler` on every
  // part, or has ended there and the car (now at `yaw`) still faces that way.
  bool Turning(float yaw, const glm::vec3& euler) const;
  void SpawnCopy(engine::GameObject* particle, float lifetime);

  engine::Tween turns_[3];  // the running turn of the car, wheelL and wheelR
  float turnYaw_ = 0.0f;

  uint32_t copies_ = 0;  // each copy of a catch effect gets its own seed
};

}  // namespace tempodash
