#pragma once
// The flying-coins effect the menus play when coins are awarded: ten coins
// pop up around a start point and fly along a curve to the coin counter.
#include <functional>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace tempodash {

class CollectCoinsEff {
 public:
  // Coins are made from "Prefabs/coin" under `parent`; `scaleObj` (optional)
  // bounces as each coin arrives. `actionEnd` is not called.
  static void CollectCoin(engine::GameObject* parent, const glm::vec3& starPos, const glm::vec3& endPos,
                          engine::GameObject* scaleObj, std::function<void()> actionEnd);
};

}  // namespace tempodash
