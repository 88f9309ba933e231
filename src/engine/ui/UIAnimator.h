#pragma once
// Named animation states of a UI template and the triggers that start them.
// A state is a builder that starts its tweens and the state's length; when the
// length has passed, the state's end events run (once per play). Playing a new
// state replaces the current one, whose end events then do not run.
//
//   anim->AddState("battle", 0.45f, [this] { Tweens::LocalMoveX(...); });
//   anim->AddTrigger("battle", "battle");
//   anim->OnStateEnd("battle", [this] { BattleAnimEnd(); });
//   anim->SetTrigger("battle");
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

class UIAnimator : public Component {
 public:
  void AddState(const std::string& name, float length, std::function<void()> start);
  void AddTrigger(const std::string& trigger, const std::string& state);
  void OnStateEnd(const std::string& state, std::function<void()> event);

  // Plays the state the trigger names; an unknown trigger does nothing.
  void SetTrigger(const std::string& trigger);
  void Play(const std::string& state);
  const std::string& currentState() const { return current_; }
  bool playing() const { return playing_; }

  void Update() override;

 private:
  struct State {
    float length = 0.0f;
    std::function<void()> start;
    std::vector<std::function<void()>> ends;
  };
  std::map<std::string, State> states_;
  std::map<std::string, std::string> triggers_;
  std::string current_;
  float elapsed_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
