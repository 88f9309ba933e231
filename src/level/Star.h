#pragma once
// A star to catch.
#include "level/SceneObject.h"

namespace tempodash {

class Star : public SceneObject {};

}  // namespace tempodash
