#pragma once
// A note to catch.
#include "level/SceneObject.h"

namespace tempodash {

class Note : public SceneObject {};

}  // namespace tempodash
