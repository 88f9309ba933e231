#pragma once
// One road piece: its kind, the lateral range the car may use on it, its pipe
// radius, its spline (control points in the road container's frame) and the
// road volume swept along that spline. Built from a piece template; the track
// builder only adds control points.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/spline/RoadVolume.h"
#include "engine/spline/Spline.h"

namespace tempodash {

class RoadCreator : public engine::Component {
 public:
  int32_t terrainType = 0;
  float CrossRangeMin = -0.5f;
  float CrossRangeMax = 0.5f;
  float pieRadius = 3.9424f;
  engine::Spline* spline = nullptr;
  engine::RoadVolume* cgdata = nullptr;
  float extraTime = 0.0f;
};

}  // namespace tempodash
