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
};

}  // namespace engine
