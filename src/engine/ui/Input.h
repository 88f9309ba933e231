#pragma once
// Keys as the frame sees them. The front end (or the headless host) reports a
// key going down before the frame; GetKeyDown is true for that whole frame and
// the event system clears it at the frame's end.
#include <set>

namespace engine {

enum class KeyCode { Escape, B, Return, Space, Left, Right, Up, Down, R };

class Input {
 public:
  static bool GetKeyDown(KeyCode key) { return Down().count(key) > 0; }
  static bool GetKey(KeyCode key) { return Held().count(key) > 0; }
  static void PressKey(KeyCode key) {
    Down().insert(key);
    Held().insert(key);
  }
  static void ReleaseKey(KeyCode key) { Held().erase(key); }
  static void EndFrame() { Down().clear(); }
  static void Reset() {
    Down().clear();
    Held().clear();
  }

 private:
  static std::set<KeyCode>& Down() {
    static std::set<KeyCode> s;
    return s;
  }
  static std::set<KeyCode>& Held() {
    static std::set<KeyCode> s;
    return s;
  }
};

}  // namespace engine
