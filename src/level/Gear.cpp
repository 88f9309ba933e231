/*
 * The GameStart event sets off an endless linear slide between two points on the gear's own x
 * axis. From then on Update also spins the gear about z.
 */
#include "level/Gear.h"

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace tempodash {

void Gear::Awake() {
  EventManager<GameSceneEvent>::AddListener(GameSceneEvent::GameStart, this,
                                            [this](engine::Component*) { StartMoving(); });
}

// Per frame, so the spin follows the frame rate.
void Gear::Update() {
  if (!IsInit || !IsGameStart) return;
  glm::vec3 e = transform().localEulerAngles();
  // Two degrees a frame at time scale 1, one at 0.5.
  e.z -= 2.0f * engine::Time::timeScale;
  transform().SetLocalEulerAngles(e);
}

void Gear::StartMoving() {
  IsGameStart = true;
  engine::Transform& t = transform();
  auto alongOwnX = [&t](float distance) {
    glm::vec3 step = t.localRotation() * glm::vec3(distance, 0.0f, 0.0f);
    t.SetLocalPosition(t.localPosition() + step);
  };
  // Both ends are worked out before any spin, which would turn the x axis.
  alongOwnX(moveDistance);
  const glm::vec3 a = t.localPosition();
  // From +3.5 back by 7 leaves the gear at -3.5, where the loop also ends, so it repeats without a
  // jump.
  alongOwnX(-2.0f * moveDistance);
  const glm::vec3 b = t.localPosition();
  // Seconds per crossing: speed 4 gives 0.5.
  const float d = noteData.MoveSpeed == 0.0f ? 2.0f : 2.0f / noteData.MoveSpeed;
  auto seq = engine::Tweens::NewSequence();
  seq.Append(engine::Tweens::LocalMove(t, a, d).SetEase(engine::Ease::Linear))
      .Append(engine::Tweens::LocalMove(t, b, d).SetEase(engine::Ease::Linear))
      .SetLoops(-1);
}

}  // namespace tempodash
