#pragma once
// The state of one tween or sequence, owned by the TweenManager. Callers never
// hold it: they hold a Tween or Sequence handle that finds it by id.
//
// Time model: `elapsed` counts seconds since the tween was created, its delay
// included. GoTo(time) renders the tween at that time; it is stateless apart
// from the start values read once, when the delay has run out, which is what
// lets a sequence seek its children forwards and backwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

namespace engine {

enum class LoopType {
  Restart,  // each cycle starts again from the start value
  Yoyo,  // every second cycle runs backwards
};

struct TweenCore {
  bool Infinite() const { return loops < 0; }
  // Delay plus every cycle; meaningless for infinite loops.
  double Span() const { return delay + static_cast<double>(duration) * (loops < 0 ? 1 : loops); }
  bool TargetGone() const { return bound && !AliveTokenAlive(); }
  bool AliveTokenAlive() const {
    auto t = alive.lock();
    return t && t->alive;
  }

  // Renders the tween at `time` seconds since creation. With `toEnd` the tween
  // jumps to the end of its last cycle (the first one when it loops forever).
  void GoTo(double time, bool toEnd = false);

  uint64_t id = 0;
  // Settings. `duration` is one cycle: a tween's length, or a sequence's span.
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool unscaled = false;
  const void* target = nullptr;
  std::weak_ptr<AliveToken> alive;
  bool bound = false;  // stops when `alive` dies
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  std::unique_ptr<TweenValue> value;  // null for sequences and intervals

  // Sequence parts, times relative to the sequence's start (after its delay).
  struct Child {
    double at;
    TweenCore* core;
  };
  struct Call {
    double at;
    std::function<void()> fn;
  };
  bool isSequence = false;
  std::vector<Child> children;
  std::vector<Call> calls;
  double lastAppendAt = 0.0;  // where Join puts the next child
  TweenCore* parent = nullptr;

  // State.
  double elapsed = 0.0;
  long long bornStep = 0;
  bool started = false;
  bool paused = false;
  bool completed = false;
  bool killed = false;

 private:
  void RenderSequence(double local, int cycle);
  void MoveSequence(double to);
  double seqPos_ = -1.0;  // sequence-local time last rendered, -1 before the start
  int seqCycle_ = 0;
};

}  // namespace engine
