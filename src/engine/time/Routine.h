#pragma once
// Routines: C++20 coroutines that a behaviour starts and that stop with it.
//
//   Routine Blink(Ref<Image> img) {
//     co_await WaitForSeconds(0.5f);
//     co_await NextFrame();
//     co_await WaitUntil([&] { return done; });
//   }
//   behaviour->StartCoroutine(Blink(...));
//
// The first step runs inside StartCoroutine; later steps run once per frame
// after Update, whenever the awaited condition holds.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class Component;

class Routine {
 public:
  struct promise_type {
    std::function<bool()> ready;  // resume when this says so; empty means resume next step
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Resumes when the awaited condition holds; returns true when it has finished.
  bool Step();

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Awaitable built from a condition; the condition is polled once per frame.
struct WaitCondition {
  std::function<bool()> condition;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) { h.promise().ready = condition; }
  void await_resume() const {}
};

// Resume in the next frame's routine step.
WaitCondition NextFrame();
// Resume once `seconds` of scaled time have passed.
WaitCondition WaitForSeconds(float seconds);
// Resume once `seconds` of unscaled time have passed.
WaitCondition WaitForSecondsRealtime(float seconds);
WaitCondition WaitUntil(std::function<bool()> condition);
WaitCondition WaitWhile(std::function<bool()> condition);
// Resume once the routine behind `handle` has ended (finished or stopped).
WaitCondition WaitForRoutine(RoutineHandle handle);

// The engine's list of running routines.
class RoutineRunner {
 public:
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  bool IsRunning(const RoutineHandle& handle) const;
  // One routine step for every routine whose owner is active and enabled.
  void Step();
  void Clear();
  size_t Count() const { return entries_.size() + pending_.size(); }

 private:
  struct Entry {
    uint64_t id;
    const Component* owner;
    Ref<Component> ownerRef;
    Routine routine;
    bool stopped = false;
  };
  bool RunStep(Entry& e);
  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  uint64_t nextId_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
