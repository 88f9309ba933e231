#pragma once
// Easing curves: map a tween's linear progress 0..1 to the eased progress.
// Every curve gives exactly 0 at 0 and exactly 1 at 1, so a finished tween
// lands on its end value; the back curves overshoot in between.
namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
};

// The curve a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine
