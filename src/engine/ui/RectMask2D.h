#pragma once
// Clips everything drawn below its object to the object's rectangle on
// screen (axis-aligned, optionally with round corners), within any clip
// already in force above it: a highlight sweeping across a button stays on
// the button.
#include "engine/object/Component.h"

namespace engine {

class RectMask2D : public Component {
 public:
  // Rounds the clip's corners by this much of the object's own units (a pill
  // button's half height), so nothing shows past a rounded image's corners.
  float cornerRadius = 0.0f;
};

}  // namespace engine
