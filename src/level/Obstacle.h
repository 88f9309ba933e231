#pragma once
// A static obstacle (barrier).
#include "level/SceneObject.h"

namespace tempodash {

class Obstacle : public SceneObject {};

}  // namespace tempodash
