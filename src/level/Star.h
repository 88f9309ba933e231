#pragma once
// A star to catch.
#include "engine/object/GameObject.h"
#include "level/SceneObject.h"

namespace tempodash {

class Star : public SceneObject {
 public:
  // A caught star stays in the scene with its look hidden.
  void Trigger() override {
    if (objRender) objRender->SetActive(false);
  }
};

}  // namespace tempodash
