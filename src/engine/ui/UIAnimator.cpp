/*
 * Runs one named state at a time on unscaled time. Play makes a state current and calls its start
 * function, Update counts to its length and then runs the end events; triggers are only names that
 * lead to Play.
 */
#include "engine/ui/UIAnimator.h"

#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

void UIAnimator::AddState(const std::string& name, float length, std::function<void()> start) {
  State& s = states_[name];
  s.length = length;
  s.start = std::move(start);
}

void UIAnimator::AddTrigger(const std::string& trigger, const std::string& state) { triggers_[trigger] = state; }

void UIAnimator::OnStateEnd(const std::string& state, std::function<void()> event) {
  // Creates the state when it is not there yet, so events may be added before AddState, which
  // leaves them in place.
  states_[state].ends.push_back(std::move(event));
}

void UIAnimator::SetTrigger(const std::string& trigger) {
  auto it = triggers_.find(trigger);
  if (it == triggers_.end()) {
    Log::Warning("animator: no trigger \"" + trigger + "\"");
    return;
  }
  Play(it->second);
}

void UIAnimator::Play(const std::string& state) {
  auto it = states_.find(state);
  if (it == states_.end()) return;
  current_ = state;
  elapsed_ = 0.0f;
  playing_ = true;
  if (it->second.start) it->second.start();
}

void UIAnimator::Update() {
  if (!playing_) return;
  elapsed_ += Time::unscaledDeltaTime;
  auto it = states_.find(current_);
  if (it == states_.end() || elapsed_ + 1e-6f < it->second.length) return;
  // Cleared before the events run, so that a Play from one of them can be noticed below.
  playing_ = false;
  std::string played = current_;
  auto ends = it->second.ends;  // an end event may add states or play another
  for (auto& e : ends) {
    e();
    if (playing_ && current_ != played) break;
  }
}

}  // namespace engine
