#pragma once
// Draws the engine's UI over the frame: every active canvas, back to front, as
// UIDrawList lists it (later siblings on top, canvas-group alpha and control
// tints already in each item's colour), scaled to the framebuffer.
//
// Images draw their sprite's shape: plain and rounded rectangles (corners
// keep their size however the image is stretched, as a 9-sliced sprite does),
// circles, and outlines of either; filled images show only their fill amount,
// horizontally, vertically or as a pie from their fill origin. Texts are laid
// out exactly as the engine's Text measures them (its wrapped lines, its line
// height), then drawn with the glyph atlas at the font size times the canvas
// scale, so a label is as sharp at 720 x 1600 as at 1280 x 720.
#include "render/Draw2D.h"

namespace engine {
struct UIDrawItem;
}

namespace render {

class UIRenderer {
 public:
  // Draws inside a 2D pass already begun on a `width` x `height` framebuffer
  // that shows the whole engine screen (engine::Screen).
  static void Draw(Draw2D& d, int width, int height);
  static void DrawItem(Draw2D& d, const engine::UIDrawItem& item, const glm::mat3& screenToFrame);
};

}  // namespace render
