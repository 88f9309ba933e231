/*
 * GameStart lets Update turn the roll part about its local y axis, until a touched HammerPart
 * finds the Hammer on its root object and stops it.
 */
#include "level/Hammer.h"

#include <cmath>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "level/HammerPart.h"

namespace tempodash {

void Hammer::Awake() {
  EventManager<GameSceneEvent>::AddListener(GameSceneEvent::GameStart, this, [this](engine::Component*) {
    IsGameStart = true;
    // Applies the turn for the frames headStart spans in one go.
    if (headStart > 0.0f) Swing(rollSpeed * HeadStartFrames(headStart));
  });
}

// Per frame, so the swing follows the frame rate (and a slower song's pace).
void Hammer::Update() {
  if (!IsInit || stop || !IsGameStart) return;
  Swing(rollSpeed * engine::Time::timeScale);
}

void Hammer::Swing(float degrees) {
  if (!roll) return;
  glm::vec3 e = roll->transform().localEulerAngles();
  e.y += degrees;
  roll->transform().SetLocalEulerAngles(e);
}

float SceneObject::HeadStartFrames(float seconds) {
  // Written as a negation so that NaN also gives 0.
  if (!(seconds > 0.0f)) return 0.0f;
  // With no frame time yet, 60 frames a second is assumed: 0.5 seconds make 30 frames at time
  // scale 1.
  const float frame = engine::Time::deltaTime > 0.0f ? engine::Time::deltaTime : engine::Time::timeScale / 60.0f;
  return std::round(seconds / frame);
}

void HammerPart::Trigger() {
  if (!rootHammer) return;
  if (auto* hammer = rootHammer->GetComponent<Hammer>()) hammer->StopRota();
}

}  // namespace tempodash
