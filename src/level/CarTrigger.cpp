/*
 * Passes a touch on to the run only in the Play state and only if the touched collider's own
 * object holds a SceneObject; other touches are dropped, not kept for later.
 */
#include "level/CarTrigger.h"

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "level/GameManager.h"
#include "level/SceneObject.h"

namespace tempodash {

void CarTrigger::OnTriggerEnter(engine::Collider& other) {
  auto* obj = other.gameObject()->GetComponent<SceneObject>();
  GameManager* game = GameManager::Instance();
  if (!obj || !game || game->gameState != GameManager::GameState::Play) return;
  EventManager<GameSceneEvent, SceneObject*>::PostNotification(GameSceneEvent::NoteTrigger, this, obj);
}

}  // namespace tempodash
