#pragma once
// Looks of a car, shared by the player's car and the robots. For now it holds
// what the set-up reads: the car id, the body object (paint goes under it)
// and the follower that carries the car. Steering and effects come with the run.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/spline/VolumeFollower.h"

namespace tempodash {

class CarControler : public engine::Component {
 public:
  engine::VolumeFollower* volumeController = nullptr;
  engine::GameObject* rigidbody = nullptr;  // the car body object
  int32_t CarID = 0;
};

}  // namespace tempodash
