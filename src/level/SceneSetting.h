#pragma once
// One visual theme of the game scene: the piece templates, the track-object
// templates, the sky, the decorations, the ramp, the finish area and the
// car's hit flash, and the lights the scene is drawn in. Templates are named,
// as Templates::Instantiate takes them.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include <functional>

#include "engine/graphics/Material.h"
#include "level/SceneLighting.h"

namespace tempodash {

struct SceneSetting {
  std::string lineRoadCreator, pieRoadCreator, triRoadCreator, squareRoadCreator, jumpRoadCreator;
  std::string notePrefab, starPrefab, boomPrefab, obstaclePrefab, bucketPrefab, gearPrefab, hammerPrefab,
      windMillPrefab, cashPrefab;
  engine::MaterialPtr skyBox;
  std::vector<std::string> sceneDecorations;
  std::string jumpBoard;
  std::string sceneEndRoad;
  engine::MaterialPtr blnMaterial;
  glm::vec4 blnColor{1.0f};
  SceneLighting lighting;
  // Puts the high-contrast surface (or the theme's own) on this theme's road pieces.
  std::function<void(bool)> highContrastRoad;
};

}  // namespace tempodash
