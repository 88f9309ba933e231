#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween. Build
// it before its first step; a tween put into a sequence is then played only by
// the sequence (its own handle still answers IsActive, but Kill, Complete,
// Pause and Play go through the sequence). Children's delays count inside the
// sequence; a child that loops forever counts as one cycle. A child whose
// target dies stops rendering while the rest of the sequence goes on.
//
//   auto s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(t, 1.5f, 0.2f).SetEase(Ease::OutBack))
//    .Join(Tweens::LocalMove(t, p, 0.2f))
//    .AppendInterval(0.1f)
//    .AppendCallback([] { ... });
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenOptions<Sequence> {
 public:
  using TweenOptions::TweenOptions;

  // After everything added so far.
  Sequence& Append(const TweenHandle& tween);
  // At the start of the last appended or inserted part.
  Sequence& Join(const TweenHandle& tween);
  // At `at` seconds from the sequence's start.
  Sequence& Insert(float at, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  // Shifts everything added so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

  // Length of one cycle so far.
  float Duration() const;

 private:
  bool Place(double at, const TweenHandle& tween);
};

}  // namespace engine
