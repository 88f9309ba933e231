#pragma once
// The size of the surface the UI is shown on, in pixels. The desktop front end
// sets it from the window; the headless host picks one for each test. Screen
// points have their origin at the bottom-left corner, y growing upwards; a
// front end whose events count from the top flips them before handing them on.
namespace engine {

struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static void SetSize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
  }
};

}  // namespace engine
