#include "level/WindMill.h"

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"

namespace tempodash {

void WindMill::Awake() {
  EventManager<GameSceneEvent>::AddListener(GameSceneEvent::GameStart, this,
                                            [this](engine::Component*) { IsGameStart = true; });
}

// Per frame, so the rotor follows the frame rate.
void WindMill::Update() {
  if (!IsInit || !IsGameStart || !roll) return;
  glm::vec3 e = roll->transform().localEulerAngles();
  e.z += rollSpeed;
  roll->transform().SetLocalEulerAngles(e);
}

}  // namespace tempodash
