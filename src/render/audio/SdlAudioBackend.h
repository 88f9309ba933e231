#pragma once
// The desktop audio back end, on SDL2_mixer. Music and effects share one
// device and one callback:
// - Music (any clip longer than kEffectSeconds) is mixed by our own
//   AudioMixer inside SDL2_mixer's music hook, which runs first in every
//   device callback. Its clock counts the frames handed to the device, so the
//   song time, seeks and pauses are exact to the sample.
// - Effects (short clips: taps, notes, crashes) play on SDL2_mixer's channels
//   (EffectChannel), mixed on top of the music in the same callback.
// Every clip is decoded once into memory when a source takes it (PcmData), so
// starting, seeking and looping never decode on the audio thread; a
// three-minute song costs about 30 MB.
//
// Without a usable device (a machine with no sound card, CI) Install() keeps
// the silent back end and logs one line; SDL_AUDIODRIVER=dummy gives a device
// that plays into nothing at real-time pace, which exercises the callback path.
#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {
class AudioSystem;
}

namespace render {

class AudioMixer;

struct AudioDeviceOptions {
  // Clips up to this long are effects; longer ones are music.
  static constexpr double kEffectSeconds = 10.0;
  // SDL2_mixer channels: how many effects can sound at once.
  int effectChannels = 32;
  int rate = 44100;
  // Frames per callback: the clock's step, and the latency of what is heard
  // (23 ms). A power of two, which every driver takes as it is, so SDL never
  // re-buffers between our callback and the device.
  int bufferFrames = 1024;
};

class SdlAudioBackend : public engine::AudioBackend {
 public:
  // Null, with the reason in `error`, when no audio device can be opened.
  static std::unique_ptr<SdlAudioBackend> Create(const AudioDeviceOptions& options, std::string* error);
  // Puts the device back end into `audio`, or keeps its silent one when there
  // is no device. Returns whether the device is in use. It returns once the
  // device takes its buffers at a steady pace (see WaitUntilSteady), so the
  // first song never starts while the device is still warming up.
  static bool Install(engine::AudioSystem& audio, const AudioDeviceOptions& options = {});
  ~SdlAudioBackend() override;

  std::unique_ptr<engine::AudioVoice> CreateVoice() override;
  void Advance(float dt) override;

  AudioMixer& mixer() { return *mixer_; }
  // A freshly opened device (a sound server's new stream above all) can take
  // one buffer and then nothing for half a second. A song started in that
  // time runs on a clock that stands still while the car drives on, and the
  // run would move the music to catch up. Waits, at most `timeoutSeconds`,
  // until kSteadyCallbacks callbacks in a row came at most 2.5 buffers apart.
  // Returns whether the device got there.
  static constexpr int kSteadyCallbacks = 8;
  bool WaitUntilSteady(double timeoutSeconds);
  // Callbacks in a row so far that came on time (audio thread writes).
  int steadyCallbacks() const { return steady_.load(); }
  // The monotonic clock the mixer's times are read against, in seconds.
  static double Now();
  // The SDL audio driver in use ("pulseaudio", "alsa", "dummy").
  static std::string Driver();

 private:
  SdlAudioBackend() = default;
  static void MusicHook(void* self, unsigned char* stream, int length);
  std::shared_ptr<AudioMixer> mixer_;
  std::shared_ptr<bool> open_ = std::make_shared<bool>(false);
  Mix_Chunk* primer_ = nullptr;
  double lastCallback_ = 0.0;  // audio thread only
  std::atomic<int> steady_{0};
};

}  // namespace render
