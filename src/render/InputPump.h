#pragma once
// Turns desktop input into the engine's input, between frames:
//  - the left mouse button and touch fingers become pointer presses, moves and
//    releases of the UI event system (mouse: pointer 0; fingers: 1, 2, ...),
//    with y flipped to the engine's bottom-left screen origin and window
//    coordinates scaled to the screen's pixels;
//  - keys act through the player's key bindings (KeyBindings): the back keys
//    (Escape, B) press the engine's back key (Input's Escape), the confirm keys
//    (Return, Space) its Return; the up/down arrows press their own keys;
//  - the steering keys (left/right arrows, A/D) steer: while one is held,
//    Update() drags the event system's keyboard drag target sideways at
//    keyboardDragSpeed screen pixels per second, exactly as a finger dragging
//    across the drag surface;
//  - the pause key (P) raises the event system's pause request, the restart
//    key (R) its restart request;
//  - the up/down arrows and Tab (Shift+Tab back) move the event system's focus
//    between buttons, as the steering keys do when there is nothing to steer
//    (in menus), and a confirm key taps the focused button;
//  - while the settings wait for a new key, the next key pressed is bound;
//  - the mouse wheel scrolls what lies under the mouse (the event system's scroll);
//  - game controllers (SDL's game controller API), opened as they are plugged
//    in and closed as they go: the left stick and the d-pad steer as the keys
//    do (the stick by how far it leans), or move focus in menus; the d-pad's
//    up and down move focus; A confirms, B goes back, Start pauses.
// Touches that SDL also reports as mouse events are taken once, as touches.
#include <map>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {
enum class KeyCode;
}

namespace render {

class InputPump {
 public:
  InputPump();
  ~InputPump();
  InputPump(const InputPump&) = delete;
  InputPump& operator=(const InputPump&) = delete;
  // Offers one event; true when it was used.
  bool Handle(const SDL_Event& event);
  // Once per frame, before Engine::Frame: applies held steering keys.
  void Update(float dt);
  // Drops every press (the window lost focus): drags end, keys are released.
  void ReleaseAll();
  // Game controllers open now.
  int ControllerCount() const { return static_cast<int>(controllers_.size()); }

  // The window's size in the units its events use; 0 when they are screen pixels.
  void SetWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
  }

  // About half the width of a 1280 x 720 screen per second: a held key crosses
  // the road in roughly the time a quick swipe does.
  float keyboardDragSpeed = 640.0f;
  // How far the stick leans before it counts (a worn stick rests off centre).
  float stickDeadZone = 0.25f;

 private:
  float ToScreenX(float x) const;
  float ToScreenY(float y) const;
  void SteerKey(bool left, bool down);
  // The held steering, -1 (full left) .. 1, from keys, d-pad and stick.
  float SteerAmount() const;
  void SteerChanged();
  bool HandleController(const SDL_Event& event);
  void Confirm(bool down, bool press);
  // Whether the steering keys have something to steer (else they move focus).
  bool Steering() const;
  static void PressOrRelease(engine::KeyCode code, bool down, bool press);

  int windowWidth_ = 0, windowHeight_ = 0;
  bool mouseDown_ = false;
  bool steerLeft_ = false, steerRight_ = false;
  bool padLeft_ = false, padRight_ = false;
  float stick_ = 0.0f;  // the left stick's lean past its dead zone, -1..1
  glm::ivec2 stickFocus_{0};  // the stick's last focus step in menus, per axis
  std::map<int, SDL_GameController*> controllers_;  // by joystick instance id
  struct Finger {
    int pointer;
    glm::vec2 position;
  };
  std::map<long long, Finger> fingers_;  // by SDL finger id
  glm::vec2 mouse_{0.0f};
};

}  // namespace render
