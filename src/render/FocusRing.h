#pragma once
// The visible sign of keyboard and gamepad focus: a bright ring a few pixels
// outside the focused button, drawn over the interface each frame while
// something has focus (EventSystem::focused).
namespace render {

class Draw2D;

class FocusRing {
 public:
  // Over a `width` x `height` framebuffer, after the interface.
  static void Draw(Draw2D& d, int width, int height);
};

}  // namespace render
