#pragma once
// A small scene for screenshots, render tests and benchmarks, built from the
// engine's own parts only: a dusk sky with fog, a curving road swept from a
// spline with glowing lane lines, a toy car on it, boxes along the road and
// lit pillars beside it, seen by a chase camera behind the car.
#include <glm/glm.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/object/GameObject.h"
#include "engine/spline/RoadVolume.h"

namespace render {

struct DemoSceneOptions {
  // Boxes spread along the road besides the few placed for the look.
  int extraBoxes = 0;
  // Road length in world units.
  float roadLength = 240.0f;
};

struct DemoScene {
  engine::GameObject* root = nullptr;
  engine::Camera* camera = nullptr;
  engine::RoadVolume* road = nullptr;
  engine::GameObject* car = nullptr;
  engine::MaterialPtr roadMaterial;
  engine::MaterialPtr skyMaterial;
  glm::vec4 skyTop{0.0f}, skyHorizon{0.0f};

  // Builds into the active scene and sets RenderSettings.
  static DemoScene Build(const DemoSceneOptions& options = {});
  // Puts the car and the chase camera `distance` units along the road.
  void PlaceCar(float distance) const;
};

// The generated road texture: dark asphalt, dashed lane lines and bright edges
// (`glowOnly`: only the lines, for the emission map).
engine::TexturePtr MakeRoadTexture(bool glowOnly);

}  // namespace render
