#pragma once
// Clips everything drawn below its object to the object's rectangle on
// screen (axis-aligned), within any clip already in force above it: a
// highlight sweeping across a button stays on the button.
#include "engine/object/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
