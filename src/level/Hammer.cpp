/*
 * Turns the hammer's rolling part about y on each frame after the GameStart event, until the
 * hammer is stopped. The stop comes from HammerPart, whose Trigger is defined here because it
 * needs the full Hammer type.
 */
#include "level/Hammer.h"

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "level/HammerPart.h"

namespace tempodash {

void Hammer::Awake() {
  EventManager<GameSceneEvent>::AddListener(GameSceneEvent::GameStart, this,
                                            [this](engine::Component*) { IsGameStart = true; });
}

// Per frame, so the swing follows the frame rate.
void Hammer::Update() {
  if (!IsInit || stop || !IsGameStart || !roll) return;
  glm::vec3 e = roll->transform().localEulerAngles();
  e.y += rollSpeed;
  roll->transform().SetLocalEulerAngles(e);
}

// A part holds only the root object, so the hammer is looked up at the moment of the touch.
// Without a root or a Hammer component on it, the touch does nothing here.
void HammerPart::Trigger() {
  if (!rootHammer) return;
  if (auto* hammer = rootHammer->GetComponent<Hammer>()) hammer->StopRota();
}

}  // namespace tempodash
