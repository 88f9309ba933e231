#pragma once
// What the UI looks like this frame, as a flat list for the renderer: every
// visible image and text of every active canvas, back to front, with the
// matrix from its own rectangle to screen pixels and the colour to draw it in
// (its own colour, the tint of the control it belongs to, and the alpha of the
// canvas groups above it). The renderer reads sprite, fill and text settings
// from the graphic itself. Graphics inside a scroll area's viewport carry the
// viewport's screen rectangle as their clip, and graphics below a RectMask2D
// the mask's rectangle.
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

struct UIDrawItem {
  const Graphic* graphic = nullptr;
  glm::mat4 toScreen{1.0f};  // object space -> screen pixels (origin bottom-left)
  Rect rect;  // the graphic's rectangle in object space
  glm::vec4 color{1.0f};
  bool clipped = false;
  Rect clip;  // screen pixels (origin bottom-left), when clipped
  float clipRadius = 0.0f;  // screen pixels: the clip's round corners (a rounded mask)
};

class UIDrawList {
 public:
  // Lays out every canvas for the current screen, then collects.
  static std::vector<UIDrawItem> Collect();
};

}  // namespace engine
