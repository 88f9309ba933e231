/*
 * Steers a car and shows what happens to it. Move slides the car across the road through its
 * follower and passes the new position to the camera, while Rotate picks a yaw within angleMax of
 * straight ahead and hands it to TurnTo. Move also resets a short timer that Update advances; once
 * it runs out, RotateEnd brings the yaw back to zero. The effect methods switch objects on and
 * off, spawn short-lived copies, blink a material or set animator triggers.
 */
#include "level/CarControler.h"

#include <algorithm>
#include <cmath>

#include "core/DisplayOptions.h"
#include "data/PlayerLocalData.h"
#include "engine/graphics/GraphicsTweens.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIAnimator.h"
#include "engine/util/Random.h"
#include "level/CameraControler.h"
#include "level/NoteType.h"
#include "ui/DelayToInvoke.h"

namespace tempodash {

using engine::Tweens;

namespace {
void Play(engine::GameObject* particle) {
  if (!particle) return;
  particle->SetActive(false);  // restart from its beginning
  particle->SetActive(true);
}
void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

// The search by name runs only for a pointer that is still null, so a follower assigned by a
// robot's template is kept. A failed search is tried again at the next enable.
void CarControler::OnEnable() {
  if (!cameraControler)
    if (auto* o = engine::GameObject::Find("CameraController")) cameraControler = o->GetComponent<CameraControler>();
  if (!volumeController)
    if (auto* o = engine::GameObject::Find("VolumeController"))
      volumeController = o->GetComponent<engine::VolumeFollower>();
}

void CarControler::Update() {
  if (!isMove) return;
  moveDtTime += engine::Time::deltaTime;
  // Move zeroes the timer, so at 60 frames a second two updates without a Move (0.033 s) get here.
  // RotateEnd clears isMove, which keeps the straightening turn from being restarted every 0.03 s.
  if (moveDtTime >= 0.03f) {
    moveDtTime = 0.0f;
    RotateEnd();  // a finger that stops moving straightens the car
  }
}

void CarControler::Move(float x) {
  isMove = true;
  moveDtTime = 0.0f;
  if (!volumeController) return;
  const float s = PlayerLocalData::Sensitivity();
  const float to = volumeController->CrossTo;
  float l = volumeController->CrossRelativePosition();
  float k = 5.0f;
  // A small crossing range gets a step in proportion to it and a larger camera factor. With to =
  // 0.05, x = 1 and s = 0 the step is 10 * 0.05 * 0.06 = 0.03 instead of 0.06.
  if (to < 0.08f) {
    l += 10.0f * to * (0.06f * x + 0.03f * s * x);
    k = 11.0f;
  } else {
    l += 0.06f * x + 0.03f * s * x;
  }
  volumeController->SetCrossRelativePosition(l);
  if (cameraControler) cameraControler->ChangeCameraPosX(volumeController->CrossRelativePosition() * k);
}

// Expects both yaws in 0 to 360; a full angleMax takes 0.3 s. A gap above angleMax is taken to
// cross zero: with angleMax 25, going from 350 to 0 gives 350, which becomes 10 and so 0.12 s.
float CarControler::YawDuration(float from, float to) const {
  float delta = std::fabs(to - from);
  if (delta - angleMax > 0.001f) delta = 360.0f - delta;
  return std::max(0.05f, delta * 0.3f / angleMax);
}

namespace {
// Degrees between two yaws, the short way round.
float YawGap(float a, float b) {
  // Yaws of 359.9995 and 0 differ by 359.9995 one way and 0.0005 the other, so a car a hair left
  // of straight still counts as straight.
  float off = std::fabs(std::fmod(a - b, 360.0f));
  return std::min(off, 360.0f - off);
}
}  // namespace

bool CarControler::Turning(float yaw, const glm::vec3& euler) const {
  // Yaws are read back from the turning car, so they carry a rounding wobble;
  // pitch and roll play no part in a turn.
  constexpr float kSameYaw = 1e-3f;
  if (YawGap(euler.y, turnYaw_) >= kSameYaw) return false;
  engine::GameObject* parts[3] = {gameObject(), wheelL, wheelR};
  int running = 0, present = 0;
  for (int i = 0; i < 3; ++i) {
    if (!parts[i]) continue;
    ++present;
    if (turns_[i].IsActive()) ++running;
  }
  // Absent wheels are left out of both counts. If only some of the turns are still active the
  // answer is false, and Rotate starts them all again.
  if (running == present) return true;
  // A finished turn that nothing has undone: the car already faces that way.
  return running == 0 && YawGap(yaw, turnYaw_) < kSameYaw;
}

// Ends the tweens on each part first, so that two never pull on one rotation. The handles are
// stored in the order car, wheelL, wheelR, which Turning relies on, and turnYaw_ keeps the target
// for it to compare.
void CarControler::TurnTo(const glm::vec3& euler, float duration) {
  engine::GameObject* parts[3] = {gameObject(), wheelL, wheelR};
  for (int i = 0; i < 3; ++i) {
    turns_[i] = {};
    if (!parts[i]) continue;
    Tweens::Kill(&parts[i]->transform());
    turns_[i] = Tweens::LocalRotate(parts[i]->transform(), euler, duration);
  }
  turnYaw_ = euler.y;
}

// Yaw is kept in 0 to 360, so right is 0 to angleMax and left is 360 - angleMax to 360. With
// angleMax 25 and rtSpeed 5, x = 0.1 asks for 12.5 degrees, x = -0.1 for 347.5, and x = 0.5 for
// 62.5, which is held at 25.
void CarControler::Rotate(float x) {
  const float m = angleMax;
  const glm::vec3 euler = transform().localEulerAngles();
  float y = std::fmod(euler.y, 360.0f);
  if (y < 0.0f) y += 360.0f;
  float b = std::fmod(m * x * rtSpeed, 360.0f);
  if (b < 0.0f) b += 360.0f;
  const float l = volumeController ? volumeController->CrossRelativePosition() : 0.0f;
  float target = y;
  if (x > 0.0f) {
    // At the end of the range on this side no new turn starts; one already running is left alone.
    if (volumeController && l >= volumeController->CrossTo) return;
    // The request counts only if it swings the car further right or the car still points left.
    // From y = 350 a request of 12.5 is taken; from y = 20 it is not, and the car holds 20.
    if ((b > y && y < m) || (b < y && (y == 0.0f || y >= m)) || (b == 0.0f && y == 0.0f)) target = std::min(b, m);
  } else if (x < 0.0f) {
    if (volumeController && l <= volumeController->CrossFrom) return;
    // The mirror case: from y = 10 a request of 347.5 is taken, but from y = 340 it would turn the
    // car back towards straight, so the yaw stays.
    if ((b < y && y > m) || (b > y && (y == 0.0f || y <= m)) || (b == 0.0f && y == 0.0f))
      target = std::max(b, 360.0f - m);
  } else {
    target = 0.0f;
  }
  r1 = euler;
  r2 = {euler.x, target, euler.z};
  if ((target >= 0.0f && target <= m) || (target >= 360.0f - m && target <= 360.0f)) {
    if (!(steadyTurns && Turning(y, r2))) TurnTo(r2, YawDuration(y, target));
    return;
  }
  // Reached when the car already stood outside the band and kept its yaw as the target, such as y
  // = 30 with a request of 40. It snaps to the limit at once.
  const glm::vec3 hard{euler.x, x > 0.0f ? m : -m, euler.z};
  for (engine::GameObject* o : {gameObject(), wheelL, wheelR})
    if (o) o->transform().SetLocalEulerAngles(hard);
  for (engine::Tween& turn : turns_) turn = {};  // the next turn starts afresh
}

void CarControler::RotateEnd() {
  float y = std::fmod(transform().localEulerAngles().y, 360.0f);
  if (y < 0.0f) y += 360.0f;
  glm::vec3 euler = transform().localEulerAngles();
  TurnTo({euler.x, 0.0f, euler.z}, YawDuration(y, 0.0f));
  isMove = false;
}

void CarControler::FallAction() {
  Play(dropParticleSystem);
  engine::Transform& t = transform();
  const glm::vec3 e = t.localEulerAngles();
  auto yaw = [&e](float deg) { return glm::vec3(e.x, deg, e.z); };
  // Five turns of 0.1 s make a half-second wobble whose range shrinks from 15 degrees to 5. The
  // last one goes to zero, so the car ends straight whatever the random yaws were.
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::LocalRotate(t, yaw(engine::Random::Range(-15.0f, 15.0f)), 0.1f))
      .Append(Tweens::LocalRotate(t, yaw(engine::Random::Range(-10.0f, 10.0f)), 0.1f))
      .Append(Tweens::LocalRotate(t, yaw(engine::Random::Range(-5.0f, 5.0f)), 0.1f))
      .Append(Tweens::LocalRotate(t, yaw(engine::Random::Range(-5.0f, 5.0f)), 0.1f))
      .Append(Tweens::LocalRotate(t, yaw(0.0f), 0.1f));
}

void CarControler::PlayBoomParticle() {
  Play(carBoomParticleSystem);
  Play(smokeParticleSystem);
}

// A separate copy for each call lets bursts overlap, where Play would cut the running one short.
void CarControler::SpawnCopy(engine::GameObject* particle, float lifetime) {
  if (!particle) return;
  engine::GameObject* copy = engine::GameObject::Create(particle->name() + "(Clone)", gameObject());
  copy->transform().SetLocalPosition(particle->transform().localPosition());
  if (auto* source = particle->GetComponent<engine::ParticleSystem>()) {
    copy->SetActive(false);  // it plays once its settings are in
    auto* system = copy->AddComponent<engine::ParticleSystem>();
    system->settings = source->settings;
    system->settings.seed += ++copies_;
    copy->SetActive(true);
  }
  // The copy may be gone before the delay ends, so the callback checks a reference instead of
  // holding the bare pointer.
  StartCoroutine(DelayToInvoke::DelayToInvokeDo(
      [ref = engine::MakeRef(copy)] {
        if (ref) engine::GameObject::Destroy(ref.Get());
      },
      lifetime));
}

void CarControler::PlayNoteParticle() { SpawnCopy(clickParticleSystem, 1.5f); }
void CarControler::PlaySpreadParticle() { SpawnCopy(spreadParticleSystem, 1.0f); }
void CarControler::PlayStarParticle() { Play(starParticleSystem); }

// The material joins the body's list once, as a second entry would draw the flash twice. The fade
// to black lasts one second, and OutQuart leaves 0.75^4, about a third of the light, at 0.25 s.
void CarControler::PlayBln(const engine::MaterialPtr& material, const glm::vec4& color) {
  if (!material) return;
  // The flash lies over the car's body as one more pass of its mesh.
  if (rigidbody)
    if (auto* body = rigidbody->GetComponentInChildren<engine::MeshRenderer>())
      if (std::find(body->materials.begin(), body->materials.end(), material) == body->materials.end())
        body->materials.push_back(material);
  // A fade left from an earlier blink would go on pulling the new colour towards black.
  Tweens::Kill(material.get());
  // Reduced motion keeps the blink but softens it.
  material->SetColor(EmissionColor,
                     DisplayOptions::ReduceMotion() ? glm::vec4(glm::vec3(color) * kGentleFlash, color.a) : color);
  // Most of the light goes in the first quarter second: a bright blink that
  // has nearly gone before the next note of a quick run comes.
  engine::GraphicsTweens::Color(material, EmissionColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f)
      .SetEase(engine::Ease::OutQuart);
}

void CarControler::PlayHitEffect(int type) {
  const bool swing = type == static_cast<int>(NoteType::Gear) || type == static_cast<int>(NoteType::Hammer) ||
                     type == static_cast<int>(NoteType::WindMill);
  if (carAnimator) carAnimator->SetTrigger(swing ? Hit02 : Hit01);
  // A bomb blows up; anything else throws sparks off the body, and the wreck smokes.
  if (type == static_cast<int>(NoteType::Boom)) {
    Play(carBoomParticleSystem);
  } else if (engine::GameObject* sparks = gameObject()->FindChild("hitSparks")) {
    Play(sparks);
  }
  // Smoke that is already on keeps running through further hits. PlayStayAction switches it off,
  // after which the next hit can start it again.
  if (smokeParticleSystem && !smokeParticleSystem->activeSelf()) Play(smokeParticleSystem);
}

void CarControler::PlayFeverEffect() {
  Show(speedEffect, true);
  Show(waveEffect, true);
}

void CarControler::StopFeverEffect() {
  Show(speedEffect, false);
  Show(waveEffect, false);
}

void CarControler::PlayStayAction() {
  Show(carBoomParticleSystem, false);
  Show(smokeParticleSystem, false);
  if (carAnimator) carAnimator->SetTrigger("Start");
}

void CarControler::PlayWinAction() {
  if (carAnimator) carAnimator->SetTrigger("Win");
}

void CarControler::SetInvincible(bool active) { Show(invincibleEffect, active); }

// The car templates build the animator disabled, and this switches it on.
void CarControler::StartAnimation() {
  if (carAnimator) carAnimator->SetEnabled(true);
}

}  // namespace tempodash
