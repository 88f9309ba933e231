#pragma once
// The main scene ("MainScene"): the home screen's stage. A camera looks at a
// slowly turning platform whose "CarNode" holds the selected car; the panel
// manager's main view lies over it. Loading the scene shows the main view.
#include <string>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace tempodash {

class MainScene {
 public:
  static constexpr const char* kName = "MainScene";
  static constexpr const char* kCarNode = "CarNode";
  static constexpr const char* kCamera = "MainCamera";
  // Builds the stage into the active scene and shows the main view.
  static void Build();
  // Where the car stands (null outside the main scene).
  static engine::GameObject* CarNode();
  // Frames the car in the upper part of a tall screen and in the middle of a wide one.
  static void FrameCar(engine::Camera& camera, bool tall);
};

}  // namespace tempodash
