#pragma once
// Routes pointer input to the UI. Each pointer event is hit-tested against
// every raycast-target graphic of every active canvas, top-most first (higher
// sorting order, then later in the tree); graphics under a canvas group that
// does not block raycasts are skipped, so touches fall through to what lies
// beneath. The press goes to the first pointer-down (or click) handler up from
// the top-most hit, a move beyond `dragThreshold` pixels starts a drag on the
// first drag handler (and cancels the click), and the release clicks when it
// ends over the object that took the press. Handlers inside a canvas group
// that is not interactable get nothing (the touch is still taken there).
//
// Keyboard steering goes through the same drag path: the game marks the
// object that takes its steering drags, and the front end turns a held
// steering key into a drag of a synthetic pointer that presses at the centre
// of that object's rectangle, whatever covers it.
//
// Keyboard and gamepad menus go through focus: the focusable controls are the
// buttons a tap at their centre would reach (so only the top-most panel's, and
// none a list clips away); MoveFocus steps to the nearest one in a direction,
// FocusNext in reading order, and ActivateFocus taps the focused one through
// the same press and release a finger makes. A pointer press clears focus.
//
// Pointer calls are made between frames by the front end or the headless host;
// handlers run at once. Keys go through Input; this system ends their frame.
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/Engine.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/util/Signal.h"

namespace engine {

class Canvas;
class Graphic;

class EventSystem : public EngineSystem {
 public:
  EventSystem();
  ~EventSystem() override;
  // The engine's event system, added on first use.
  static EventSystem& Get();

  void LateFrame() override;

  void PointerDown(const glm::vec2& screen, int pointerId = 0);
  void PointerMove(const glm::vec2& screen, int pointerId = 0);
  void PointerUp(const glm::vec2& screen, int pointerId = 0);
  // A wheel turn of `steps` at a screen point, sent to the first scroll
  // handler up from the top-most graphic there; false when none took it.
  bool Scroll(const glm::vec2& screen, const glm::vec2& steps);

  // Graphics under the point, top-most first.
  std::vector<Graphic*> RaycastAll(const glm::vec2& screen);
  // The active root canvases in drawing order (the renderer draws them so).
  static std::vector<Canvas*> Canvases();

  // The object that receives keyboard steering drags (null: none).
  void SetKeyboardDragTarget(GameObject* target);
  GameObject* keyboardDragTarget() const;
  // Moves the keyboard's pointer sideways by `dx` pixels, pressing it on the
  // target first; nothing without an active target.
  void KeyboardDrag(float dx);
  // Releases the keyboard's pointer, ending its drag.
  void EndKeyboardDrag();
  static constexpr int kKeyboardPointer = -1;

  // The buttons focus can go to, in reading order (top row first, left to right).
  std::vector<GameObject*> Focusables();
  // Focus to the nearest focusable in `direction` (screen axes, y up); the
  // first focusable when nothing usable has focus. False when focus stayed.
  bool MoveFocus(const glm::vec2& direction);
  // Focus to the next focusable in reading order (the previous with `backwards`), wrapping.
  bool FocusNext(bool backwards = false);
  // Taps the focused control; false when nothing usable has focus.
  bool ActivateFocus();
  // The focused control while it is still focusable, else null.
  GameObject* focused();
  void ClearFocus() { focus_ = {}; }
  static constexpr int kFocusPointer = -2;

  // Raised when the player asks for a pause (the P key on a desktop); the run wires it.
  Signal<> onPauseRequested;
  // Raised when the player asks to start the song over (the restart key); the run wires it.
  Signal<> onRestartRequested;

  float dragThreshold = 10.0f;
  bool IsPointerDown(int pointerId = 0) const { return pointers_.count(pointerId) > 0; }

  // The first active handler of interface I on `object` or above it.
  template <typename I>
  static GameObject* FindHandler(GameObject* object);

 private:
  void Press(const glm::vec2& screen, int pointerId, GameObject* over);
  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> keyboardTarget_;
  Ref<GameObject> focus_;
};

}  // namespace engine
