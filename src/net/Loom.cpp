/*
 * Passes work between threads: QueueOnMainThread fills two locked lists, and Update empties them
 * on the main thread, immediate actions before delayed ones. RunAsync goes the other way, with
 * numThreads counting its running threads.
 */
#include "net/Loom.h"

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace tempodash {

int Loom::maxThreads = 8;
std::atomic<int> Loom::numThreads{0};
std::atomic<Loom*> Loom::_current{nullptr};
bool Loom::initialized = false;
std::mutex Loom::actionsLock_;
std::mutex Loom::delayedLock_;

void Loom::Initialize() {
  if (initialized || engine::Engine::Instance() == nullptr) return;
  initialized = true;
  auto* go = engine::GameObject::Create("Loom");
  engine::Engine::Instance()->Scenes().DontDestroyOnLoad(go);
  go->AddComponent<Loom>();
}

Loom* Loom::Current() {
  Initialize();
  return _current.load();
}

void Loom::OnEnable() {
  // Both locks are taken together, since each queueing call reads _current under just one of them.
  std::scoped_lock lock(actionsLock_, delayedLock_);
  _current = this;
}

void Loom::OnDisable() {
  std::scoped_lock lock(actionsLock_, delayedLock_);
  if (_current.load() == this) _current = nullptr;
}

void Loom::OnDestroy() {
  OnDisable();
  // Lets the next Initialize() create a new object.
  initialized = false;
}

void Loom::QueueOnMainThread(std::function<void()> action) { QueueOnMainThread(std::move(action), 0.0f); }

void Loom::QueueOnMainThread(std::function<void()> action, float time) {
  if (time != 0.0f) {
    std::lock_guard lock(delayedLock_);
    if (Loom* loom = _current.load()) loom->_delayed.push_back({engine::Time::time + time, std::move(action)});
    return;
  }
  std::lock_guard lock(actionsLock_);
  if (Loom* loom = _current.load()) loom->_actions.push_back(std::move(action));
}

void Loom::RunAsync(std::function<void()> a) {
  while (numThreads.load() >= maxThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ++numThreads;
  std::thread([a = std::move(a)] {
    // An exception leaving a std::thread function ends the process, so all are caught; the count
    // below is then lowered on failure too.
    try {
      a();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("RunAsync: ") + e.what());
    } catch (...) {
      engine::Log::Error("RunAsync failed");
    }
    --numThreads;
  }).detach();
}

void Loom::Update() {
  {
    std::lock_guard lock(actionsLock_);
    _currentActions.clear();
    // The swap keeps the lock short. Actions run after it is released, so one may queue another
    // without deadlock; that one waits for the next Update.
    _currentActions.swap(_actions);
  }
  for (auto& a : _currentActions) a();
  {
    std::lock_guard lock(delayedLock_);
    _currentDelayed.clear();
    float now = engine::Time::time;
    for (auto it = _delayed.begin(); it != _delayed.end();) {
      // An item queued at 10.0 with a delay of 0.5 runs in the first frame whose time reaches
      // 10.5.
      if (it->time <= now) {
        _currentDelayed.push_back(std::move(*it));
        it = _delayed.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& d : _currentDelayed) d.action();
}

}  // namespace tempodash
