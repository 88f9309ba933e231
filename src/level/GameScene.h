#pragma once
// The game scene ("GameScene"): the run controller with its containers and
// the road follower that carries the car, the chase-camera rig, the music
// source, and the HUD the run writes, over a full-screen drag surface.
#include <string>

namespace engine {
class Scene;
}

namespace tempodash {

class GameManager;

class GameScene {
 public:
  static constexpr const char* kName = "GameScene";
  // Builds the scene's objects into the active scene and returns the run controller.
  static GameManager* Build();
};

}  // namespace tempodash
