#pragma once
// A note to catch.
#include "engine/object/GameObject.h"
#include "level/SceneObject.h"

namespace tempodash {

class Note : public SceneObject {
 public:
  // A caught note stays in the scene with its look hidden (the full-combo test looks for shown ones).
  void Trigger() override {
    if (objRender) objRender->SetActive(false);
  }
};

}  // namespace tempodash
