#pragma once
// A coin on the finishing stretch.
#include "level/SceneObject.h"

namespace tempodash {

class Cash : public SceneObject {
 public:
  engine::GameObject* eff = nullptr;  // pickup effect
};

}  // namespace tempodash
