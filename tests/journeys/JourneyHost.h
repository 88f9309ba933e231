#pragma once
// A whole launch of the game, headless, for journeys a player takes across
// screens, runs and launches: the same set-up as the window (the splash
// first, the version check, the terms, then the main view or the first song),
// the frame loop the window runs (the run watcher before every frame), and
// the player's hands (taps, drags, the back key) through the headless host.
// Each journey reads what the player sees (visible panels, texts, the run's
// state) and what is stored: the record as it stands in its file.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MenuRun.h"
#include "engine/io/KeyValueStore.h"
#include "tests/support/GameHost.h"
#include "ui/UIType.h"

namespace engine {
class GameObject;
}

namespace tempodash {
class GameManager;
}

namespace tempodash::test {

class LoopbackServer;

class JourneyHost {
 public:
  explicit JourneyHost(int screenWidth = 1280, int screenHeight = 720);
  ~JourneyHost();
  JourneyHost(const JourneyHost&) = delete;
  JourneyHost& operator=(const JourneyHost&) = delete;

  GameHost& host() { return host_; }
  MenuRun& run() { return run_; }
  GameManager* game() const { return run_.game(); }

  // The launch: the record read from the data folder, then the splash scene.
  void Launch(uint64_t seed = 1);

  // From now on the connectivity probe finds the network (a local server
  // answers it), so no notice of a lost connection covers the screens.
  void Online();

  // A returning player's launch (terms accepted, the first song behind them,
  // today's gift taken) up to the main view; false when it never showed.
  bool LaunchHome(uint64_t seed = 1);

  // Frames of the window's loop: the run watcher, then one engine frame.
  void Frames(int n, float dt = GameHost::kFrame);
  // Frames until `done`, at most `seconds` of game time; false when it never held.
  bool Until(const std::function<bool()>& done, float seconds);
  // Frames until `done`, with real time between them for other threads (downloads, a
  // local server); false once `ms` milliseconds of real time pass first.
  bool UntilReal(const std::function<bool()>& done, int ms = 8000);
  // Frames whose game time keeps pace with real time (for a server that
  // answers after real seconds), until `done` or `seconds` of game time.
  bool UntilPaced(const std::function<bool()>& done, float seconds);
  // Game time since Launch.
  float Seconds() const { return seconds_; }

  std::string Scene();
  bool Shown(UIType panel) const;
  // The panels on screen, in the order the manager opened them.
  std::vector<UIType> ShownPanels() const;

  // The objects whose sources play music now (a clip of several seconds; short
  // sounds such as taps do not count), wherever they are, hidden ones too.
  std::vector<std::string> PlayingMusic() const;

  // The player's hands, each followed by one frame of the loop.
  bool Tap(const std::string& path);
  // The same for a widget no path names alone (one of a list's rows, all named alike).
  bool Tap(const engine::GameObject& target);
  // Whether a tap at the widget's centre would reach it (nothing covers it, no
  // mask or scroll viewport clips it away).
  bool Reachable(const engine::GameObject& target) const;
  void Back();
  // The first drag on the game view: it starts the run.
  void DragRoad(float dx = 20.0f);
  // A finger on the game view that steers as the autoplay bot would (or,
  // `careless`, into the next obstacle), until `done` or `seconds` of game
  // time; false when it never held.
  bool DriveUntil(const std::function<bool()>& done, float seconds, bool careless = false);

  // The record as stored in its file now (a second reader on the same file).
  std::map<std::string, engine::KeyValueStore::Value> Record() const;
  int RecordInt(const std::string& key, int fallback = 0) const;
  std::string RecordString(const std::string& key) const;

 private:
  GameHost host_;
  MenuRun run_;
  std::string savedProbe_;
  std::unique_ptr<LoopbackServer> probe_;
  float seconds_ = 0.0f;
};

}  // namespace tempodash::test
