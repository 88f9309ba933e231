#pragma once
// The headless game host: boots the game with the silent audio clock and no
// window, steps frames with a fixed clock, and drives the UI the way a player
// does: a tap is a pointer press and release at the widget's place on the
// screen, so whatever covers the widget gets it instead. Widgets are named by
// their path from a root object ("UIManager/TipPanel/bg/Text"); inactive
// objects are found too, so tests can ask whether something is visible.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Input.h"

namespace engine {
class GameObject;
}

namespace tempodash::test {

class TempDir;

class GameHost {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit GameHost(int screenWidth = 1280, int screenHeight = 720);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  engine::Engine& engine() { return *engine_; }
  std::string dataDir() const;
  void SetScreen(int width, int height);

  void Step(int frames = 1, float dt = kFrame);
  void StepSeconds(float seconds, float dt = kFrame);
  // Frames until `done`, with real time between them for work on other threads (downloads);
  // false when `ms` milliseconds pass first.
  bool StepUntil(const std::function<bool()>& done, int ms = 8000);

  engine::GameObject* Find(const std::string& path) const;
  // Active in the hierarchy and not faded out by a canvas group.
  bool IsVisible(const std::string& path) const;
  // The text of the Text widget at `path` (empty when there is none).
  std::string Text(const std::string& path) const;
  // The centre of the widget on the screen, in pixels.
  glm::vec2 ScreenPoint(const std::string& path) const;

  // Presses and releases at the widget's centre, then runs one frame. Returns
  // whether the widget (or something inside it) was the top-most thing there.
  bool Tap(const std::string& path);
  bool TapAt(const glm::vec2& screen);
  // Presses at the widget's centre, moves by `delta` pixels in `steps` moves
  // (one frame each) and releases.
  void Drag(const std::string& path, const glm::vec2& delta, int steps = 5);
  // A file dropped on the window, as the window reports it, then one frame.
  void DropFile(const std::string& path);
  // The back key (Escape), then one frame.
  void PressBack();
  void PressKey(engine::KeyCode key);

  // Addresses handed to the browser (the host records them instead of opening them).
  const std::vector<std::string>& openedUrls() const { return *urls_; }

 private:
  std::unique_ptr<TempDir> dataDir_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<std::vector<std::string>> urls_;
};

}  // namespace tempodash::test
