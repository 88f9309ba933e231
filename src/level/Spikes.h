#pragma once
// A static obstacle (spikes).
#include "level/SceneObject.h"

namespace tempodash {

class Spikes : public SceneObject {};

}  // namespace tempodash
