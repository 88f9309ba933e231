#pragma once
// Carries its object along a spline at a set speed, by spline parameter. It
// can be switched to another spline; `onSwitch` is raised once the switch is
// done. Poses go through the spline object's transform, so moving a spline's
// object moves what follows it.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/WorldFrame.h"
#include "engine/spline/Spline.h"
#include "engine/util/Signal.h"

namespace engine {

class SplineFollower : public Component {
 public:
  Spline* spline() const { return spline_.Get(); }
  void SetSpline(Spline* spline) { spline_ = spline ? spline->SelfRef<Spline>() : Ref<Spline>(); }

  // Spline parameter 0..1.
  float Position() const { return tf_; }
  void SetPosition(float tf);
  float Speed = 0.0f;  // world units per second

  bool IsPlaying() const { return playing_; }
  void Play() { playing_ = true; }
  void Pause() { playing_ = false; }
  void Stop() {
    playing_ = false;
    tf_ = 0.0f;
  }

  // Moves onto `target` at parameter `tf`. A duration of 0 switches at once;
  // otherwise the follower blends from its old pose over `duration` seconds
  // while already moving on the new spline.
  void SwitchTo(Spline* target, float tf, float duration);
  Signal<SplineFollower&> onSwitch;

  void Refresh();
  void Update() override;

 private:
  Ref<Spline> spline_;
  float tf_ = 0.0f;
  bool playing_ = false;
  float blendLeft_ = 0.0f;
  float blendTotal_ = 0.0f;
  glm::vec3 blendFrom_{0.0f};
  WorldFrame splineFrame_;  // the spline's object and the follower's parent, kept while they stand still
  WorldFrame parentFrame_;
};

}  // namespace engine
