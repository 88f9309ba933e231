#pragma once
// Handles to running tweens. A handle holds only the tween's id: it is safe to
// keep, copy and call after the tween ended (it then does nothing and
// IsActive() is false). Settings take effect when set before the tween starts
// (before its delay has run out); OnX callbacks may be set at any time.
//
//   Tweens::LocalMove(t, {0, -4, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f)
//       .OnComplete([] { ... });
#include <cstdint>
#include <functional>

#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}

  uint64_t id() const { return id_; }
  // True until the tween completes or is killed, or its target is destroyed.
  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds since the tween was created, its delay included.
  float Elapsed() const;
  // Stops the tween; with `complete` it first jumps to its end (OnComplete runs).
  void Kill(bool complete = false) const;
  // Jumps to the end (the end of the first cycle when it loops forever), runs
  // OnComplete and stops.
  void Complete() const;
  void Pause() const;
  void Play() const;

 protected:
  TweenCore* Core() const;
  // Settings change only before the tween has started.
  TweenCore* Unstarted() const;

  uint64_t id_ = 0;
};

template <typename Self>
class TweenOptions : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  Self& SetEase(Ease ease) {
    if (auto* c = Unstarted()) c->ease = ease;
    return self();
  }
  Self& SetDelay(float seconds) {
    if (auto* c = Unstarted()) c->delay = seconds > 0.0f ? seconds : 0.0f;
    return self();
  }
  // `count` cycles in all (1 = play once); -1 loops until killed.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    if (auto* c = Unstarted()) {
      c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
      c->loopType = type;
    }
    return self();
  }
  // The end value is an offset from the value at the start.
  Self& SetRelative(bool relative = true) {
    if (auto* c = Unstarted()) c->relative = relative;
    return self();
  }
  // Runs on unscaled time: goes on while Time::timeScale is 0.
  Self& SetUnscaledTime(bool unscaled = true) {
    if (auto* c = Core()) c->unscaled = unscaled;
    return self();
  }
  // The identity Tweens::Kill(target) matches.
  Self& SetTarget(const void* target) {
    if (auto* c = Core()) c->target = target;
    return self();
  }
  // Identity plus lifetime: the tween stops by itself, with no callback, once
  // `object` is destroyed.
  Self& SetTarget(const Object* object) {
    if (auto* c = Core()) {
      c->target = object;
      if (object != nullptr) {
        c->alive = object->AliveTokenPtr();
        c->bound = true;
      }
    }
    return self();
  }
  // Lifetime only: stops when the object behind `token` dies.
  Self& BindTo(const std::weak_ptr<AliveToken>& token) {
    if (auto* c = Core()) {
      c->alive = token;
      c->bound = true;
    }
    return self();
  }
  Self& OnStart(std::function<void()> fn) {
    if (auto* c = Core()) c->onStart = std::move(fn);
    return self();
  }
  Self& OnUpdate(std::function<void()> fn) {
    if (auto* c = Core()) c->onUpdate = std::move(fn);
    return self();
  }
  Self& OnComplete(std::function<void()> fn) {
    if (auto* c = Core()) c->onComplete = std::move(fn);
    return self();
  }
  // Runs when the tween stops for any reason but the death of its target
  // (after OnComplete when it completes).
  Self& OnKill(std::function<void()> fn) {
    if (auto* c = Core()) c->onKill = std::move(fn);
    return self();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
 public:
  using TweenOptions::TweenOptions;
};

}  // namespace engine
