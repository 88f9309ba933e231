/*
 * Moves an object along a spline by converting its parameter to distance, adding speed times frame
 * time and converting back. Refresh then writes the pose through the spline object's frame and the
 * parent's. During a switch, the position is blended from the old world position while the
 * rotation follows the new spline at once.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

// Infinities and NaN go to 0; clamp alone would let NaN through.
void SplineFollower::SetPosition(float tf) { tf_ = std::isfinite(tf) ? std::clamp(tf, 0.0f, 1.0f) : 0.0f; }

void SplineFollower::SwitchTo(Spline* target, float tf, float duration) {
  blendFrom_ = transform().position();
  SetSpline(target);
  SetPosition(tf);
  blendTotal_ = blendLeft_ = std::max(duration, 0.0f);
  if (blendTotal_ <= 0.0f) {
    Refresh();
    onSwitch.Emit(*this);
  }
}

void SplineFollower::Refresh() {
  Spline* s = spline_.Get();
  if (!s) return;
  Transform& self = transform();
  Transform* parent = self.parent();
  splineFrame_.Track(&s->transform());
  parentFrame_.Track(parent);
  glm::vec3 target = splineFrame_.TransformPoint(s->Interpolate(tf_));
  // With a total of 2 seconds and 0.5 left, a quarter of the old position remains.
  if (blendTotal_ > 0.0f) target = glm::mix(target, blendFrom_, blendLeft_ / blendTotal_);
  self.SetLocalPosition(parent ? parentFrame_.InverseTransformPoint(target) : target);
  const glm::quat rotation = splineFrame_.rotation() * s->GetOrientation(tf_);
  self.SetLocalRotation(parent ? parentFrame_.inverseRotation() * rotation : rotation);
}

void SplineFollower::Update() {
  Spline* s = spline_.Get();
  if (!s || !playing_) return;
  float length = s->Length();
  if (length > 0.0f) SetPosition(s->DistanceToTF(s->TFToDistance(tf_) + Speed * Time::deltaTime));
  bool blending = blendTotal_ > 0.0f;
  if (blending) blendLeft_ = std::max(blendLeft_ - Time::deltaTime, 0.0f);
  Refresh();
  if (blending && blendLeft_ <= 0.0f) {
    // Cleared before the signal, so a listener that calls SwitchTo again keeps the blend it
    // starts.
    blendTotal_ = 0.0f;
    onSwitch.Emit(*this);
  }
}

}  // namespace engine
