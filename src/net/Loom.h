#pragma once
// The main-thread dispatcher. Code on another thread (the ad networks'
// callbacks above all) hands an action to Loom, and Loom runs it on the main
// thread in the next frame, or once a delay has passed; RunAsync runs work on
// a background thread, at most maxThreads at a time.
//
// Loom lives on its own persistent object "Loom", created by Initialize() and
// kept across scene changes. Destroying that object (a test's engine going
// away) resets everything, so the next Initialize() starts afresh.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/object/Component.h"

namespace tempodash {

struct DelayedQueueItem {
  float time = 0.0f;  // engine time at which the action is due
  std::function<void()> action;
};

class Loom : public engine::Component {
 public:
  static int maxThreads;
  static std::atomic<int> numThreads;

  // Main thread; once per process (again after the object was destroyed).
  static void Initialize();
  // Initialize(), then the instance (null after it was disabled).
  static Loom* Current();
  // Safe from any thread. With no instance the action is dropped.
  static void QueueOnMainThread(std::function<void()> action);
  // A positive `time` reads the engine clock: main thread only.
  static void QueueOnMainThread(std::function<void()> action, float time);
  // Safe from any thread: waits while maxThreads actions run, then runs `a` on
  // a background thread.
  static void RunAsync(std::function<void()> a);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static std::atomic<Loom*> _current;
  static bool initialized;
  // The lists' own locks; they also guard the switch of _current, so an action
  // is never handed to an instance that is going away.
  static std::mutex actionsLock_;
  static std::mutex delayedLock_;

  std::vector<std::function<void()>> _actions;
  std::vector<DelayedQueueItem> _delayed;
  std::vector<DelayedQueueItem> _currentDelayed;
  std::vector<std::function<void()>> _currentActions;
};

}  // namespace tempodash
