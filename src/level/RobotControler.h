#pragma once
// A robot racer: placement sets its start distance; driving comes with the battle code.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/spline/VolumeFollower.h"
#include "level/CarControler.h"

namespace tempodash {

class RobotControler : public engine::Component {
 public:
  engine::VolumeFollower* volumeController = nullptr;
  CarControler* carControler = nullptr;
  float startLength = 0.0f;
  int32_t startPath = 1;
  int32_t pathIndex = 0;
  int32_t noteIndex = 0;
};

}  // namespace tempodash
