#pragma once
// The car's trigger volume: every track object it touches while the run is
// driving goes to the run controller as a NoteTrigger.
#include "engine/object/Component.h"

namespace tempodash {

class CarTrigger : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace tempodash
