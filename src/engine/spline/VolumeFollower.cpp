#include "engine/spline/VolumeFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void VolumeFollower::SetPosition(float position) {
  position_ = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
}

float VolumeFollower::CrossRelativePosition() const {
  float lo = std::min(CrossFrom, CrossTo), hi = std::max(CrossFrom, CrossTo);
  return std::clamp(lateral_, lo, hi);
}

void VolumeFollower::Stop() {
  state_ = State::Stopped;
  position_ = 0.0f;
}

void VolumeFollower::Refresh() {
  RoadVolume* volume = volume_.Get();
  if (!volume) return;
  RoadVolume::Pose pose = volume->GetPose(position_, CrossRelativePosition());
  // Transform::SetPosition and SetRotation with the two frames kept: the same
  // numbers, without taking the parents' matrices and inverses every frame.
  Transform& self = transform();
  Transform* parent = self.parent();
  volumeFrame_.Track(&volume->transform());
  parentFrame_.Track(parent);
  const glm::vec3 world = volumeFrame_.TransformPoint(pose.position);
  self.SetLocalPosition(parent ? parentFrame_.InverseTransformPoint(world) : world);
  const glm::quat rotation = volumeFrame_.rotation() * pose.rotation;
  self.SetLocalRotation(parent ? parentFrame_.inverseRotation() * rotation : rotation);
}

void VolumeFollower::Update() {
  RoadVolume* volume = volume_.Get();
  if (!volume || state_ != State::Playing) return;
  float length = volume->Length();
  if (length > 0.0f) {
    const float next = position_ + Speed * Time::deltaTime / length;
    if (next > 1.0f) overflow_ += (next - std::max(position_, 1.0f)) * length;
    SetPosition(next);
  } else position_ = 1.0f;  // nothing to drive on: the end is reached at once
  Refresh();
}

}  // namespace engine
