/*
 * Turns a rotor about its z axis: it rests until the GameStart event, which also applies any head
 * start in one turn, and Update then adds a step each frame.
 */
#include "level/WindMill.h"

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace tempodash {

void WindMill::Awake() {
  EventManager<GameSceneEvent>::AddListener(GameSceneEvent::GameStart, this, [this](engine::Component*) {
    IsGameStart = true;
    if (headStart > 0.0f) Turn(rollSpeed * HeadStartFrames(headStart));
  });
}

// Per frame, so the rotor follows the frame rate.
void WindMill::Update() {
  if (!IsInit || !IsGameStart) return;
  // At a timeScale of 0 the rotor stands still; at 0.5 a rollSpeed of 2 gives one degree a frame.
  Turn(rollSpeed * engine::Time::timeScale);
}

void WindMill::Turn(float degrees) {
  if (!roll) return;
  glm::vec3 e = roll->transform().localEulerAngles();
  e.z += degrees;
  roll->transform().SetLocalEulerAngles(e);
}

}  // namespace tempodash
