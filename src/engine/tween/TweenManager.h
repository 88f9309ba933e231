#pragma once
// Owns every running tween and sequence and steps them once per frame, after
// the routines (an EngineSystem's LateFrame), by Time::deltaTime, or by
// Time::unscaledDeltaTime for tweens that ignore the time scale (UI while the
// game is paused).
//
// Tweens live in slots; a handle holds an id whose low half is the slot and
// whose high half a serial that no other tween of the process shares, so a
// handle kept after its tween ended, or after the engine was replaced, finds
// nothing and does nothing. Tweens step in the order they were created, so of
// two tweens on one value the later one wins; tweens created during a step
// (from a callback) start on the next frame. Ended tweens are released once no
// tween code is running.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager : public EngineSystem {
 public:
  TweenManager();
  ~TweenManager() override;

  // The engine's tween manager, added on first use; null without an engine.
  static TweenManager* Get();
  // The manager that currently exists, without creating one.
  static TweenManager* Current() { return current_; }

  void LateFrame() override;
  // Steps every top-level tween by its own clock's delta.
  void Step(float scaledDt, float unscaledDt);

  // A new tween (value may be null: an interval that only runs callbacks).
  TweenCore* Create(std::unique_ptr<TweenValue> value, float duration);
  TweenCore* CreateSequence();
  TweenCore* Find(uint64_t id) const;

  // Stops every tween whose target is `target`, and every sequence holding such
  // a tween; with `complete` each jumps to its end first (OnComplete runs).
  // Returns how many top-level tweens were stopped.
  int Kill(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  // Stops one tween; nested tweens are controlled through their sequence.
  void Kill(TweenCore* core, bool complete);
  void Complete(TweenCore* core);

  // Top-level tweens still running.
  size_t ActiveCount() const;
  // True while some tween with this target runs (nested ones count).
  bool IsTweening(const void* target) const;

 private:
  struct Slot {
    uint64_t id = 0;
    std::unique_ptr<TweenCore> core;
  };
  TweenCore* Allocate();
  void Release(TweenCore* core);
  void Sweep();
  static bool Holds(const TweenCore* core, const void* target);

  static inline TweenManager* current_ = nullptr;
  Engine* owner_ = nullptr;  // the engine that was running when this manager was made
  static inline uint32_t serial_ = 0;
  std::vector<Slot> slots_;
  std::vector<TweenCore*> order_;  // top-level tweens in creation order, the stepping order
  std::vector<uint32_t> free_;
  std::vector<TweenCore*> dead_;
  long long stepCount_ = 0;
  bool stepping_ = false;
  int busy_ = 0;
  bool needSweep_ = false;
};

}  // namespace engine
