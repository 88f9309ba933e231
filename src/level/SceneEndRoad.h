#pragma once
// The finish area behind the last piece; its fireworks go off when the run is won.
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace tempodash {

class SceneEndRoad : public engine::Component {
 public:
  engine::GameObject* fireworkSystem1 = nullptr;
  engine::GameObject* fireworkSystem2 = nullptr;

  void PlayGameWinEffect() {
    if (fireworkSystem1) fireworkSystem1->SetActive(true);
    if (fireworkSystem2) fireworkSystem2->SetActive(true);
  }
};

}  // namespace tempodash
