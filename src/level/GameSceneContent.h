#pragma once
// The game scene's content built in code: the three themes with their
// templates, the car templates, and the run controller's object with its
// containers (road, notes, decoration, robots) and the car's road follower.
#include <vector>

#include "level/CarScriptable.h"
#include "level/SceneSetting.h"

namespace engine {
class GameObject;
}

namespace tempodash {

class GameManager;

class GameSceneContent {
 public:
  // Registers every template (idempotent) and returns the themes.
  static const std::vector<SceneSetting>& Themes();
  static const CarScriptable& Cars();
  // Creates "GameManager" with its containers under `parent` (or as a scene
  // root) and draws its theme at random, as the game scene does.
  static GameManager* CreateGameManager(engine::GameObject* parent = nullptr);
};

}  // namespace tempodash
