#pragma once
// What plays sound. An AudioSource drives one Voice of the engine's back end;
// the back end is the silent one unless the desktop front end installs the
// device back end. Every call comes from the main thread.
#include <memory>

namespace engine {

class AudioClip;

class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  virtual void SetClip(std::shared_ptr<AudioClip> clip) = 0;
  virtual void Play() = 0;  // from the current time
  virtual void Pause() = 0;  // keeps the time
  virtual void Stop() = 0;  // time back to 0
  virtual bool IsPlaying() const = 0;
  virtual float Time() const = 0;
  virtual void SetTime(float seconds) = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void SetLoop(bool loop) = 0;
  // Clip seconds played per second of play; the pitch stays. At 1 the clip
  // plays as it is, with no stretch step in its path.
  virtual void SetRate(float rate) = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
  // Once per frame with the frame's unscaled time.
  virtual void Advance(float dt) = 0;
};

}  // namespace engine
