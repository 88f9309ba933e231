#pragma once
// A touchable part of a hammer; touching it counts as touching the hammer.
#include "level/SceneObject.h"

namespace tempodash {

class HammerPart : public SceneObject {
 public:
  engine::GameObject* rootHammer = nullptr;
};

}  // namespace tempodash
