#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine {

namespace {
// Float frame times summed over a tween's length miss its end by a few ulps;
// this keeps a 1 s tween stepped 60 times at 1/60 s finishing on the 60th step.
constexpr double kEndSlack = 1e-6;
}  // namespace

void TweenCore::GoTo(double time, bool toEnd) {
  if (killed) return;
  if (TargetGone()) {
    killed = true;  // silently: the callbacks usually touch the dead target
    return;
  }
  double t = time - delay;
  if (t < 0.0 && !toEnd) return;
  if (!started) {
    started = true;
    if (value) value->Capture(relative);
    if (onStart) onStart();
    if (killed) return;
  }

  int cycle = 0;
  double local = duration;
  bool finished = false;
  if (toEnd) {
    cycle = Infinite() ? 0 : loops - 1;
    finished = true;
  } else if (duration <= 0.0f) {
    // A zero-length tween lands on its end value at its first step.
    cycle = Infinite() ? 0 : loops - 1;
    finished = !Infinite();
  } else if (!Infinite() && t + kEndSlack >= static_cast<double>(duration) * loops) {
    cycle = loops - 1;
    finished = true;
  } else {
    cycle = static_cast<int>(std::floor(t / duration));
    local = t - static_cast<double>(cycle) * duration;
  }
  bool backwards = loopType == LoopType::Yoyo && (cycle % 2) == 1;
  if (local > duration) local = duration;
  double pos = backwards ? duration - local : local;  // in seconds, so sequences keep exact times
  float p = duration > 0.0f ? static_cast<float>(pos / duration) : (backwards ? 0.0f : 1.0f);

  if (value) value->Apply(Evaluate(ease, p));
  if (isSequence) RenderSequence(pos, cycle);
  if (killed) return;
  if (onUpdate) onUpdate();
  if (killed) return;
  if (finished && !completed) {
    completed = true;
    if (onComplete) onComplete();
  } else if (!finished) {
    completed = false;  // a sequence seeking back lets its child complete again
  }
}

void TweenCore::RenderSequence(double local, int cycle) {
  if (cycle != seqCycle_) {
    // Finish the cycle that ended, in its own direction, before the next one.
    bool wasBackwards = loopType == LoopType::Yoyo && (seqCycle_ % 2) == 1;
    MoveSequence(wasBackwards ? 0.0 : duration);
    seqCycle_ = cycle;
    if (loopType == LoopType::Restart) {
      // Rewind the children, last first, so each one shows its start again.
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (it->core->started) it->core->GoTo(it->core->delay);
      seqPos_ = -1.0;
    }
  }
  MoveSequence(local);
}

void TweenCore::MoveSequence(double to) {
  double from = seqPos_;
  seqPos_ = to;
  for (auto& child : children) {
    child.core->GoTo(to - child.at);
    if (killed) return;
  }
  for (size_t i = 0; i < calls.size(); ++i) {
    double at = calls[i].at;
    bool crossed = from < to ? (from < at && at <= to) : (to <= at && at < from);
    if (crossed && calls[i].fn) {
      calls[i].fn();
      if (killed) return;
    }
  }
}

}  // namespace engine
