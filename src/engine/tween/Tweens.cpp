/*
 * Builds tweens that animate a Transform and returns handles to them. Most builders wrap a getter
 * and a setter in a TweenValue, let Make have the manager create the core, and pass the handle
 * through OnTransform, which sets the target and ties the tween to the object's life. Building a
 * tween moves nothing: the start value is read when the tween starts, so a change made before then
 * is taken into account. Builders create the manager when needed, while Kill and IsTweening only
 * ask one that already exists.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// The path is evaluated from progress alone, so it only needs the start.
class PathValue final : public TweenValue {
 public:
  // Keeps a bare Transform pointer, so the tween must stop before the Transform dies; LocalPath
  // relies on the binding made in OnTransform for that.
  PathValue(Transform* t, std::vector<glm::vec3> points) : t_(t), points_(std::move(points)) {}
  void Capture(bool relative) override {
    glm::vec3 start = t_->localPosition();
    // Every relative point is an offset from the start, not from the point before it: start x 1
    // with offsets 2 and 4 gives 3 and 5.
    if (relative)
      for (auto& p : points_) p += start;
    // Done after the shift, or the start itself would be shifted too. With it in front, n given
    // points make n segments.
    points_.insert(points_.begin(), start);
  }
  void Apply(float e) override {
    size_t segments = points_.size() - 1;
    if (segments == 0) return;
    // An ease that overshoots is held at the last point, which is written exactly.
    if (e >= 1.0f) {
      t_->SetLocalPosition(points_.back());
      return;
    }
    // With 3 segments, progress 0.5 gives s = 1.5: segment 1, halfway along it (u = 0.5).
    float s = std::max(0.0f, e) * static_cast<float>(segments);
    // Rounding can lift s to the segment count when e is just below 1; the limit keeps points_[i +
    // 1] inside the list.
    size_t i = std::min(static_cast<size_t>(s), segments - 1);
    float u = s - static_cast<float>(i);
    const glm::vec3& p1 = points_[i];
    const glm::vec3& p2 = points_[i + 1];
    // The first and last segments lack an outer neighbour, so their own end point stands in for
    // it.
    const glm::vec3& p0 = i > 0 ? points_[i - 1] : p1;
    const glm::vec3& p3 = i + 2 < points_.size() ? points_[i + 2] : p2;
    float u2 = u * u, u3 = u2 * u;
    // The cubic gives p1 at u = 0 and p2 at u = 1, so neighbouring segments meet on the given
    // points.
    t_->SetLocalPosition(0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3));
  }

 private:
  Transform* t_;
  std::vector<glm::vec3> points_;
};

}  // namespace

Tween Tweens::Make(std::unique_ptr<TweenValue> value, float duration) {
  TweenManager* m = TweenManager::Get();
  if (m == nullptr) return {};
  return Tween(m->Create(std::move(value), duration)->id);
}

// Kill compares plain addresses, so the target is the Transform's own address; passing its
// GameObject would not match.
Tween Tweens::OnTransform(Transform& t, Tween tween) {
  tween.SetTarget(static_cast<const void*>(&t));
  if (GameObject* owner = t.gameObject()) tween.BindTo(owner->AliveTokenPtr());
  return tween;
}

Tween Tweens::Delay(float seconds) { return Make(nullptr, seconds); }

Sequence Tweens::NewSequence() {
  TweenManager* m = TweenManager::Get();
  if (m == nullptr) return {};
  return Sequence(m->CreateSequence()->id);
}

Tween Tweens::Move(Transform& t, const glm::vec3& end, float duration) {
  Transform* p = &t;
  return OnTransform(
      t, To<glm::vec3>([p] { return p->position(); }, [p](const glm::vec3& v) { p->SetPosition(v); }, end, duration));
}

Tween Tweens::LocalMove(Transform& t, const glm::vec3& end, float duration) {
  Transform* p = &t;
  return OnTransform(t, To<glm::vec3>([p] { return p->localPosition(); },
                                      [p](const glm::vec3& v) { p->SetLocalPosition(v); }, end, duration));
}

namespace {
// Reads the whole position afresh at each step and replaces one component, so tweens on different
// axes of one Transform can run together.
template <int Axis>
Tween LocalMoveAxis(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Tweens::To<float>([p] { return p->localPosition()[Axis]; },
                           [p](const float& v) {
                             glm::vec3 pos = p->localPosition();
                             pos[Axis] = v;
                             p->SetLocalPosition(pos);
                           },
                           end, duration);
}
}  // namespace

Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
  return OnTransform(t, LocalMoveAxis<0>(t, end, duration));
}
Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
  return OnTransform(t, LocalMoveAxis<1>(t, end, duration));
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float duration) {
  return OnTransform(t, LocalMoveAxis<2>(t, end, duration));
}

Tween Tweens::Rotate(Transform& t, const glm::quat& end, float duration) {
  Transform* p = &t;
  return OnTransform(
      t, To<glm::quat>([p] { return p->rotation(); }, [p](const glm::quat& q) { p->SetRotation(q); }, end, duration));
}

Tween Tweens::LocalRotate(Transform& t, const glm::quat& end, float duration) {
  Transform* p = &t;
  return OnTransform(t, To<glm::quat>([p] { return p->localRotation(); },
                                      [p](const glm::quat& q) { p->SetLocalRotation(q); }, end, duration));
}

Tween Tweens::Rotate(Transform& t, const glm::vec3& end, float duration, RotateMode mode) {
  // As an orientation, 720 degrees about one axis equals 0, so Fast would not turn at all there;
  // the other mode interpolates the three angles as plain numbers.
  if (mode == RotateMode::Fast) return Rotate(t, Transform::Euler(end), duration);
  Transform* p = &t;
  return OnTransform(t, To<glm::vec3>([p] { return p->eulerAngles(); },
                                      [p](const glm::vec3& v) { p->SetEulerAngles(v); }, end, duration));
}

Tween Tweens::LocalRotate(Transform& t, const glm::vec3& end, float duration, RotateMode mode) {
  if (mode == RotateMode::Fast) return LocalRotate(t, Transform::Euler(end), duration);
  Transform* p = &t;
  return OnTransform(t, To<glm::vec3>([p] { return p->localEulerAngles(); },
                                      [p](const glm::vec3& v) { p->SetLocalEulerAngles(v); }, end, duration));
}

Tween Tweens::Scale(Transform& t, const glm::vec3& end, float duration) {
  Transform* p = &t;
  return OnTransform(t, To<glm::vec3>([p] { return p->localScale(); }, [p](const glm::vec3& v) { p->SetLocalScale(v); },
                                      end, duration));
}

// Each segment gets an equal share of the eased progress whatever its length: with a linear ease,
// two segments in 4 seconds take 2 seconds each.
Tween Tweens::LocalPath(Transform& t, std::vector<glm::vec3> points, float duration) {
  return OnTransform(t, Make(std::make_unique<PathValue>(&t, std::move(points)), duration));
}

int Tweens::Kill(const void* target, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m != nullptr ? m->Kill(target, complete) : 0;
}

bool Tweens::IsTweening(const void* target) {
  TweenManager* m = TweenManager::Current();
  return m != nullptr && m->IsTweening(target);
}

}  // namespace engine
