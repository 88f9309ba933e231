/*
 * Builds a sequence's timeline by writing child tweens and callbacks, each with a start time, into
 * its core. Append, Join and Insert differ only in the time they hand to Place, which links the
 * child and grows the duration. Once the sequence has started, or its id no longer resolves, the
 * building calls change nothing.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

namespace engine {

bool Sequence::Place(double at, const TweenHandle& tween) {
  TweenCore* seq = Unstarted();
  TweenManager* m = TweenManager::Current();
  TweenCore* child = m != nullptr ? m->Find(tween.id()) : nullptr;
  if (seq == nullptr || child == nullptr) return false;
  if (child == seq || child->parent != nullptr || child->started || child->paused) {
    Log::Warning("tween: a sequence takes only a fresh tween that is in no other sequence");
    return false;
  }
  // From here the manager no longer steps the child by itself.
  child->parent = seq;
  seq->children.push_back({at, child});
  seq->lastAppendAt = at;
  // The span is read once, so a child's delay and loops must be set before it is added. A 0.5 s
  // child with a 0.1 s delay placed at 1.0 extends the sequence to 1.6.
  seq->duration = std::max(seq->duration, static_cast<float>(at + child->Span()));
  return true;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (TweenCore* seq = Unstarted()) Place(seq->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (TweenCore* seq = Unstarted()) Place(seq->lastAppendAt, tween);
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& tween) {
  Place(std::max(0.0f, at), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // lastAppendAt stays put, so a Join after an interval still lines up with the previous tween.
  if (TweenCore* seq = Unstarted()) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenCore* seq = Unstarted();
  if (seq == nullptr || seconds <= 0.0f) return *this;
  for (auto& child : seq->children) child.at += seconds;
  for (auto& call : seq->calls) call.at += seconds;
  seq->lastAppendAt += seconds;
  seq->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // Takes no time itself: a tween appended next starts at the same moment.
  if (TweenCore* seq = Unstarted()) seq->calls.push_back({seq->duration, std::move(fn)});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (TweenCore* seq = Unstarted()) {
    double when = std::max(0.0f, at);
    seq->calls.push_back({when, std::move(fn)});
    // Playback stops at the duration, so it must reach the callback's time.
    seq->duration = std::max(seq->duration, static_cast<float>(when));
  }
  return *this;
}

float Sequence::Duration() const {
  TweenCore* c = Core();
  return c != nullptr ? c->duration : 0.0f;
}

}  // namespace engine
