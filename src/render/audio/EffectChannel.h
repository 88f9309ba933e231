#pragma once
// One sound effect played through SDL2_mixer's channels. Effects are short
// (a tap, a caught note, a crash): SDL2_mixer mixes them on top of the music
// in the same device callback, on whichever of its channels is free, so many
// can overlap without any of them waiting for another.
//
// The decoded frames stay in the PcmData this object holds; each start hands
// SDL2_mixer a chunk that points into them (from the start or from a set
// time), so starting a sound never copies or decodes. A channel is ours only
// while it still plays our chunk: once the sound ends SDL2_mixer may give the
// channel to another effect, and this object leaves it alone.
//
// The time of an effect is read from the monotonic clock since its start: an
// effect's time is only ever looked at coarsely, and the music keeps the
// sample-exact clock.
//
// `deviceOpen` is the back end's flag: once the device is closed, a channel
// left over only lets go of its frames.
#include <memory>

#include "render/audio/PcmData.h"

struct Mix_Chunk;

namespace render {

class EffectChannel {
 public:
  EffectChannel(std::shared_ptr<const PcmData> pcm, std::shared_ptr<const bool> deviceOpen);
  ~EffectChannel();
  EffectChannel(const EffectChannel&) = delete;
  EffectChannel& operator=(const EffectChannel&) = delete;

  // `now` is the monotonic clock in seconds.
  void Play(double now);  // resumes a paused sound, else starts from the set time
  void Pause(double now);
  void Stop();
  bool IsPlaying() const;
  double Time(double now) const;
  void SetTime(double seconds, double now);
  void SetVolume(float volume);
  void SetLoop(bool loop) { loop_ = loop; }

  double length() const;

 private:
  bool Owns() const;
  void Start(double seconds, double now);
  void Release();
  void ApplyVolume();

  std::shared_ptr<const PcmData> pcm_;
  std::shared_ptr<const bool> open_;
  Mix_Chunk* chunk_ = nullptr;
  int channel_ = -1;
  bool paused_ = false;
  bool loop_ = false;
  float volume_ = 1.0f;
  double from_ = 0.0;  // where the current or next start begins, seconds
  double startedAt_ = 0.0;  // monotonic time of that start
  double pausedAt_ = 0.0;  // the time read while paused
};

}  // namespace render
