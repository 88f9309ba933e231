#pragma once
// The typed half of a tween: reads the start value when the tween starts and
// writes the interpolated value at each step, through the getter and setter
// closures it was built with. One instance is made per tween, when it is
// created; stepping it allocates nothing.
#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class TweenValue {
 public:
  virtual ~TweenValue() = default;
  // Reads the start value; with `relative` the end given at creation is an offset from it.
  virtual void Capture(bool relative) = 0;
  // Writes the value at eased progress `e` (0 = start, 1 = end; back curves go beyond).
  virtual void Apply(float e) = 0;
};

template <typename T>
inline T TweenLerp(const T& a, const T& b, float e) {
  return a + (b - a) * e;
}
// Rotations take the shortest way.
template <>
inline glm::quat TweenLerp(const glm::quat& a, const glm::quat& b, float e) {
  return glm::slerp(a, b, e);
}

template <typename T>
inline T TweenOffset(const T& start, const T& offset) {
  return start + offset;
}
// A relative rotation turns further from the start, in the start's own frame.
template <>
inline glm::quat TweenOffset(const glm::quat& start, const glm::quat& offset) {
  return start * offset;
}

template <typename T>
class ValueTween final : public TweenValue {
 public:
  ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), given_(end) {}

  void Capture(bool relative) override {
    start_ = getter_ ? getter_() : T{};
    end_ = relative ? TweenOffset(start_, given_) : given_;
  }
  // The ends are written as they are, so a finished tween sits exactly on its end value.
  void Apply(float e) override {
    if (!setter_) return;
    if (e == 1.0f) setter_(end_);
    else if (e == 0.0f) setter_(start_);
    else setter_(TweenLerp(start_, end_, e));
  }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  T start_{};
  T end_;
  T given_;
};

}  // namespace engine
