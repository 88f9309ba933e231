/*
 * Hands a touched track object to the robot's controller, provided the collider's object carries a
 * SceneObject, a controller is wired in and the game is in Play; other contacts are dropped.
 */
#include "level/RobotTrigger.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "level/GameManager.h"
#include "level/RobotControler.h"
#include "level/SceneObject.h"

namespace tempodash {

void RobotTrigger::OnTriggerEnter(engine::Collider& other) {
  auto* obj = other.gameObject()->GetComponent<SceneObject>();
  GameManager* game = GameManager::Instance();
  if (!obj || !robotControler || !game || game->gameState != GameManager::GameState::Play) return;
  robotControler->NoteTrigger(*obj);
}

}  // namespace tempodash
