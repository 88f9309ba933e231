#pragma once
// A touchable part of a hammer; touching it counts as touching the hammer.
#include "level/NoteType.h"
#include "level/SceneObject.h"

namespace tempodash {

class HammerPart : public SceneObject {
 public:
  engine::GameObject* rootHammer = nullptr;

  // Touching any part of a hammer counts as touching the hammer.
  void Awake() override { Type = static_cast<int32_t>(NoteType::Hammer); }
  // The touched hammer stops swinging.
  void Trigger() override;
};

}  // namespace tempodash
