#pragma once
// Turns desktop input into the engine's input, between frames:
//  - the left mouse button and touch fingers become pointer presses, moves and
//    releases of the UI event system (mouse: pointer 0; fingers: 1, 2, ...),
//    with y flipped to the engine's bottom-left screen origin and window
//    coordinates scaled to the screen's pixels;
//  - Escape and B press the engine's back keys (Input), as do Return, Space
//    and the arrows their own keys;
//  - the left/right arrows and A/D steer: while one is held, Update() drags the
//    event system's keyboard drag target sideways at keyboardDragSpeed screen
//    pixels per second, exactly as a finger dragging across the drag surface;
//  - P raises the event system's pause request;
//  - the mouse wheel scrolls what lies under the mouse (the event system's scroll).
// Touches that SDL also reports as mouse events are taken once, as touches.
#include <map>

#include <glm/glm.hpp>

union SDL_Event;

namespace render {

class InputPump {
 public:
  // Offers one event; true when it was used.
  bool Handle(const SDL_Event& event);
  // Once per frame, before Engine::Frame: applies held steering keys.
  void Update(float dt);
  // Drops every press (the window lost focus): drags end, keys are released.
  void ReleaseAll();

  // The window's size in the units its events use; 0 when they are screen pixels.
  void SetWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
  }

  // About half the width of a 1280 x 720 screen per second: a held key crosses
  // the road in roughly the time a quick swipe does.
  float keyboardDragSpeed = 640.0f;

 private:
  float ToScreenX(float x) const;
  float ToScreenY(float y) const;
  void SteerKey(bool left, bool down);

  int windowWidth_ = 0, windowHeight_ = 0;
  bool mouseDown_ = false;
  bool steerLeft_ = false, steerRight_ = false;
  struct Finger {
    int pointer;
    glm::vec2 position;
  };
  std::map<long long, Finger> fingers_;  // by SDL finger id
  glm::vec2 mouse_{0.0f};
};

}  // namespace render
