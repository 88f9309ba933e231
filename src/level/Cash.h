#pragma once
// A coin on the finishing stretch.
#include "engine/object/GameObject.h"
#include "level/SceneObject.h"

namespace tempodash {

class Cash : public SceneObject {
 public:
  engine::GameObject* eff = nullptr;  // pickup effect

  void Trigger() override {
    if (objRender) objRender->SetActive(false);
    if (eff) eff->SetActive(true);
  }
};

}  // namespace tempodash
