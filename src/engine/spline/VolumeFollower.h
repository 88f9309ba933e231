#pragma once
// Carries its object along a road volume at a set speed, at a lateral position
// inside a lateral range. Every frame while playing it advances `Position`
// (a fraction 0..1 of the volume's length, held at 1 at the end) and writes
// the object's world pose from the volume's pose.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/WorldFrame.h"
#include "engine/spline/RoadVolume.h"

namespace engine {

class VolumeFollower : public Component {
 public:
  enum class State { Stopped, Playing, Paused };

  RoadVolume* Volume() const { return volume_.Get(); }
  void SetVolume(RoadVolume* volume) {
    volume_ = volume ? volume->SelfRef<RoadVolume>() : Ref<RoadVolume>();
    overflow_ = 0.0f;
  }
  // World units driven past the end of the volume while held there (cleared
  // by a new volume), so whoever moves the follower on can carry them over.
  float OverflowDistance() const { return overflow_; }

  float Position() const { return position_; }
  void SetPosition(float position);
  float Speed = 0.0f;  // world units per second
  float CrossFrom = -0.5f;
  float CrossTo = 0.5f;
  // Kept inside CrossFrom..CrossTo.
  float CrossRelativePosition() const;
  void SetCrossRelativePosition(float lateral) { lateral_ = lateral; }

  State state() const { return state_; }
  bool IsPlaying() const { return state_ == State::Playing; }
  void Play() { state_ = State::Playing; }
  void Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
  }
  // Stops and goes back to the start of the volume.
  void Stop();

  // Writes the pose for the current position now.
  void Refresh();
  void Update() override;

 private:
  Ref<RoadVolume> volume_;
  float position_ = 0.0f;
  float lateral_ = 0.0f;
  float overflow_ = 0.0f;
  State state_ = State::Stopped;
  // The road piece's frame and that of the object's parent: neither moves
  // while the follower drives, so they are not worked out again every frame.
  WorldFrame volumeFrame_;
  WorldFrame parentFrame_;
};

}  // namespace engine
