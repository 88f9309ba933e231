#pragma once
// The game scene's road and track-object templates for each theme: the five
// road pieces, notes, stars, coins, the six obstacles, the ramp, the finish
// area and three decorations, all built from generated shapes in the theme's
// colours (the objects' looks come from TrackModels, the decorations from
// ThemeDecor's table). Names are "Theme<N>/<Kind>".
#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "level/SceneSetting.h"

namespace tempodash {

class TrackTemplates {
 public:
  // Registers the templates of theme `theme` (0..2) and returns the theme
  // that names them.
  static SceneSetting Register(int theme);

  // Lateral positions the five lanes take on every piece kind: lanes are 1/6
  // of the 3.4-wide road apart, so lane 1 sits at -1.1333 and, at a lateral
  // scale of 2.4, at lateral position -0.4722, inside the default range.
  static constexpr float kLateralScale = 2.4f;
  // The builder's step between lanes on the road, and the same step in lateral units.
  static constexpr float kLaneStep = 0.56666666f;
  static constexpr float kLaneLateral = kLaneStep / kLateralScale;
  // The lane (1..5) nearest a lateral position, and a lane's lateral position.
  static int LaneOf(float lateral) {
    const int lane = static_cast<int>(std::lround(lateral / kLaneLateral)) + 3;
    return lane < 1 ? 1 : (lane > 5 ? 5 : lane);
  }
  static constexpr float LateralOf(int lane) { return static_cast<float>(lane - 3) * kLaneLateral; }
  // Touch volume of notes, stars, coins and static obstacles; lanes are 0.57 apart.
  static constexpr glm::vec3 kTouchSize{0.5f, 1.2f, 0.6f};
  // Pickups reach well above and below the road, so that a car dropping from a
  // pipe onto open road (or back) still collects what lies where it lands.
  static constexpr glm::vec3 kPickupSize{0.5f, 5.0f, 0.6f};
  static constexpr glm::vec3 kPickupCentre{0.0f, -0.5f, 0.0f};
  // Around a pipe the lanes are 7.5 degrees apart: the same lateral position
  // reaches the same lane after a hand-over between open road and pipe.
  static constexpr float kPipeDegreesPerUnit = 15.0f / (2.0f * kLaneStep / kLateralScale);
};

}  // namespace tempodash
