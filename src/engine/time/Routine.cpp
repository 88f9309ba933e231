/*
 * Runs coroutines owned by components, one resume at a time. Start runs a routine up to its first
 * wait; after that each Step of the runner checks the wait condition and resumes the routine once
 * it holds. Finished or stopped entries are only marked while the list is being walked, and
 * removed afterwards.
 */
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/object/Component.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

// Returns true once the routine is over, including when it failed, so the runner can drop it.
bool Routine::Step() {
  if (!handle_ || handle_.done()) return true;
  auto& promise = handle_.promise();
  if (promise.ready && !promise.ready()) return false;
  // Cleared before resuming, because a condition set while the body runs must last until the next
  // step.
  promise.ready = nullptr;
  handle_.resume();
  if (promise.error) {
    // Rethrown here only to reach its message; the error is logged and ends this routine without
    // disturbing the others.
    std::exception_ptr error = std::exchange(promise.error, nullptr);
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::Error(std::string("a routine failed: ") + e.what());
    } catch (...) {
      Log::Error("a routine failed");
    }
    return true;
  }
  return handle_.done();
}

// The condition is already true; the delay comes from its being checked only at the next step.
WaitCondition NextFrame() {
  return {[] { return true; }};
}

WaitCondition WaitForSeconds(float seconds) {
  // The end time is fixed when the wait is created. Zero or negative seconds therefore pass at the
  // next check.
  float end = Time::time + seconds;
  return {[end] { return Time::time >= end; }};
}

WaitCondition WaitForSecondsRealtime(float seconds) {
  float end = Time::unscaledTime + seconds;
  return {[end] { return Time::unscaledTime >= end; }};
}

WaitCondition WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

WaitCondition WaitWhile(std::function<bool()> condition) {
  return {[c = std::move(condition)] { return !c(); }};
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  // The raw pointer serves for comparison in StopAll, while the reference tells RunStep whether
  // the owner still exists.
  Entry entry{++nextId_, owner, MakeRef(owner), std::move(routine)};
  RoutineHandle handle{entry.id};
  // The first step runs now, up to the first wait.
  if (entry.routine.Step()) return handle;
  // While stepping, the list must not move under the running routine.
  (stepping_ ? pending_ : entries_).push_back(std::move(entry));
  return handle;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  for (auto& e : entries_)
    if (e.id == handle.id) e.stopped = true;
  for (auto& e : pending_)
    if (e.id == handle.id) e.stopped = true;
  // Erasing during a step would shift entries under the loop in Step, which does the removal
  // itself when it is done.
  if (!stepping_) std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

void RoutineRunner::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.stopped = true;
  for (auto& e : pending_)
    if (e.owner == owner) e.stopped = true;
  if (!stepping_) std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

bool RoutineRunner::IsRunning(const RoutineHandle& handle) const {
  auto running = [&](const Entry& e) { return e.id == handle.id && !e.stopped; };
  return std::any_of(entries_.begin(), entries_.end(), running) ||
         std::any_of(pending_.begin(), pending_.end(), running);
}

bool RoutineRunner::RunStep(Entry& e) {
  if (e.stopped) return true;
  Component* owner = e.ownerRef.Get();
  if (!owner) return true;
  // A disabled owner ends the routine for good; enabling it again does not resume it.
  if (!owner->isActiveAndEnabled()) return true;
  return e.routine.Step();
}

void RoutineRunner::Step() {
  // Routines started during this step wait in pending_ and join from the next step.
  stepping_ = true;
  // An entry that finishes counts as not running at once, so a routine waiting for it resumes in
  // this same pass if it stands later in the list, otherwise in the next.
  for (auto& e : entries_)
    if (RunStep(e)) e.stopped = true;
  stepping_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
  for (auto& e : pending_)
    if (!e.stopped) entries_.push_back(std::move(e));
  pending_.clear();
}

void RoutineRunner::Clear() {
  entries_.clear();
  pending_.clear();
}

// Finished, stopped and unknown handles all end the wait, as does the absence of an engine.
WaitCondition WaitForRoutine(RoutineHandle handle) {
  return {[handle] {
    Engine* engine = Engine::Instance();
    return !engine || !engine->Routines().IsRunning(handle);
  }};
}

}  // namespace engine
