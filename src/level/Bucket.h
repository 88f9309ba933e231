#pragma once
// A static obstacle (bucket).
#include "level/SceneObject.h"

namespace tempodash {

class Bucket : public SceneObject {};

}  // namespace tempodash
