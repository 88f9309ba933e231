#pragma once
// Builders for tweens. Each returns a handle to a tween that starts on the
// next engine step: it reads its start value once its delay has run out and
// lands exactly on its end value when it finishes. A zero-duration tween lands
// on its end value at that first step; call Complete() on the handle to land
// it at once.
//
// Transform tweens target the Transform (Kill(&t) stops them) and stop by
// themselves when its GameObject is destroyed. Later classes (images, canvas
// groups, cameras, audio sources) add one-line builders on To():
//
//   Tween Fade(CanvasGroup& g, float a, float d) {
//     return Tweens::To([&g] { return g.alpha(); }, [&g](float v) { g.SetAlpha(v); }, a, d).SetTarget(&g);
//   }
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// How an Euler-angle rotation tween turns.
enum class RotateMode {
  Fast,  // the shortest way to the end orientation
  Beyond360,  // angle by angle, so 0 -> 720 spins twice
};

class Tweens {
 public:
  // Generic form: reads with `getter`, writes with `setter`. T is float,
  // glm::vec2, glm::vec3, glm::vec4 (colours) or glm::quat.
  template <typename T, typename Getter, typename Setter>
  static Tween To(Getter&& getter, Setter&& setter, const T& end, float duration) {
    return Make(std::make_unique<ValueTween<T>>(std::function<T()>(std::forward<Getter>(getter)),
                                                std::function<void(const T&)>(std::forward<Setter>(setter)), end),
                duration);
  }
  // Tweens a plain value in place; `value` must outlive the tween (target: the value).
  template <typename T>
  static Tween Value(T* value, const T& end, float duration) {
    return To<T>([value] { return *value; }, [value](const T& v) { *value = v; }, end, duration)
        .SetTarget(static_cast<const void*>(value));
  }
  // Only time: for delays that end in OnComplete.
  static Tween Delay(float seconds);
  static Sequence NewSequence();

  static Tween Move(Transform& t, const glm::vec3& end, float duration);
  static Tween LocalMove(Transform& t, const glm::vec3& end, float duration);
  static Tween LocalMoveX(Transform& t, float end, float duration);
  static Tween LocalMoveY(Transform& t, float end, float duration);
  static Tween LocalMoveZ(Transform& t, float end, float duration);
  static Tween Rotate(Transform& t, const glm::quat& end, float duration);
  static Tween LocalRotate(Transform& t, const glm::quat& end, float duration);
  // Euler angles in degrees.
  static Tween Rotate(Transform& t, const glm::vec3& end, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& t, const glm::vec3& end, float duration, RotateMode mode = RotateMode::Fast);
  static Tween Scale(Transform& t, const glm::vec3& end, float duration);
  static Tween Scale(Transform& t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }
  // Local position along a Catmull-Rom curve from the current local position
  // through `points`, at an even parameter speed per segment.
  static Tween LocalPath(Transform& t, std::vector<glm::vec3> points, float duration);

  // See TweenManager::Kill.
  static int Kill(const void* target, bool complete = false);
  static bool IsTweening(const void* target);

 private:
  static Tween Make(std::unique_ptr<TweenValue> value, float duration);
  static Tween OnTransform(Transform& t, Tween tween);
};

}  // namespace engine
