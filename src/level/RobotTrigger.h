#pragma once
// The robot's trigger volume: a track object it touches while the run is
// driving goes to its own RobotControler, never to the run controller.
#include "engine/object/Component.h"

namespace tempodash {

class RobotControler;

class RobotTrigger : public engine::Component {
 public:
  RobotControler* robotControler = nullptr;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace tempodash
