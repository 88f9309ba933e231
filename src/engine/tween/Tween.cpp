/*
 * Resolves a handle's id through the current manager on each call, so a handle whose tween has
 * ended falls through to a no-op or a zero result. Kill and Complete are passed on to the manager,
 * while Pause and Play set a flag its step reads.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

TweenCore* TweenHandle::Core() const {
  TweenManager* m = TweenManager::Current();
  return m != nullptr ? m->Find(id_) : nullptr;
}

TweenCore* TweenHandle::Unstarted() const {
  TweenCore* c = Core();
  return c != nullptr && !c->started ? c : nullptr;
}

bool TweenHandle::IsActive() const {
  TweenCore* c = Core();
  // Covers the gap between the target's death and the step that notices it.
  return c != nullptr && !c->TargetGone();
}

bool TweenHandle::IsPlaying() const {
  TweenCore* c = Core();
  return c != nullptr && !c->paused && !c->TargetGone();
}

float TweenHandle::Elapsed() const {
  TweenCore* c = Core();
  return c != nullptr ? static_cast<float>(c->elapsed) : 0.0f;
}

void TweenHandle::Kill(bool complete) const {
  if (TweenCore* c = Core()) TweenManager::Current()->Kill(c, complete);
}

void TweenHandle::Complete() const {
  if (TweenCore* c = Core()) TweenManager::Current()->Complete(c);
}

void TweenHandle::Pause() const {
  // A paused tween's elapsed time stands still, so Play resumes where it stopped.
  if (TweenCore* c = Core(); c != nullptr && c->parent == nullptr) c->paused = true;
}

void TweenHandle::Play() const {
  if (TweenCore* c = Core(); c != nullptr && c->parent == nullptr) c->paused = false;
}

}  // namespace engine
