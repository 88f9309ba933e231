#pragma once
// A component that plays one clip at a time: volume, looping, play, pause,
// stop, and the playback time (read from the back end's clock). A source made
// in code does not play by itself; with playOnAwake it starts when it wakes.
#include <memory>

#include "engine/object/Component.h"

namespace engine {

class AudioClip;
class AudioVoice;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops the source and rewinds it.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float v);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // Clip seconds per second of play, pitch kept (1: as recorded); time() stays in clip seconds.
  float rate() const { return rate_; }
  void SetRate(float rate);
  bool playOnAwake = false;

  // From the start, or from the time set while stopped; resumes a paused one.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  float time() const;
  void SetTime(float seconds);

  void Awake() override;
  void OnDisable() override;

 private:
  AudioVoice& Voice() const;
  std::shared_ptr<AudioClip> clip_;
  mutable std::unique_ptr<AudioVoice> voice_;
  float volume_ = 1.0f;
  bool loop_ = false;
  float rate_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
