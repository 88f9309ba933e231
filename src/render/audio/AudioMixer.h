#pragma once
// Mixes every playing voice into the device's buffers and keeps each voice's
// clock. It knows nothing of SDL: the device back end calls Mix() from its
// audio callback, and benchmarks call it directly with a clock of their own.
//
// The clock counts frames actually handed to the device. The frames of the
// latest buffer are the ones sounding now: a voice's time is where its
// previous buffers ended plus the part of the latest buffer played since it was
// handed over (the time since the callback, never more than that buffer), so
// the clock runs smoothly between callbacks and is never ahead of what the
// player hears. Set times and pauses are exact to the sample: a paused voice
// reads the frame it will resume from, a voice told to go to t reads t.
//
// A voice started or moved between two callbacks does not wait for the start
// of the next buffer: its first frame goes in at the same distance into that
// buffer as the call came after the last callback, behind as many frames of
// silence. So every start sounds exactly one buffer after it was asked for,
// whatever the phase of the device: the song starts a fixed time after the run
// starts its clock, not anywhere in a buffer's length of it, and the car's
// note sounds, which wait for the next buffer, keep one steady distance to it.
//
// A voice played at a rate other than 1 goes through a SoundTouch stretch
// step (tempo changed, pitch kept); its clock then counts the frames handed to
// the device times the rate, so it still reads in clip seconds. At rate 1 the
// voice has no stretch step at all.
//
// Every method takes a lock; Mix() runs on the audio thread, the rest on the
// main thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "render/audio/PcmData.h"

namespace soundtouch {
class SoundTouch;
}

namespace render {

class AudioMixer {
 public:
  AudioMixer(int rate, int bufferFrames);
  ~AudioMixer();

  int rate() const { return rate_; }
  int bufferFrames() const { return bufferFrames_; }

  int AddVoice();
  void RemoveVoice(int voice);
  // `pcm` may be null: the voice then plays `lengthFrames` of silence (a clip
  // known only by its length still keeps time).
  void SetSound(int voice, std::shared_ptr<const PcmData> pcm, int64_t lengthFrames);
  // `now` is the same monotonic clock, in seconds, that Mix() is given.
  void Play(int voice, double now);
  void Pause(int voice);
  void Stop(int voice);
  void SetTime(int voice, double seconds, double now);
  void SetVolume(int voice, float volume);
  void SetLoop(int voice, bool loop);
  // Clip seconds per second of play, pitch kept; 1 removes the stretch step.
  void SetRate(int voice, float rate);

  // `now` is the same monotonic clock, in seconds, that Mix() is given.
  bool IsPlaying(int voice) const;
  double Time(int voice, double now) const;
  // Frames of this voice handed to the device since it was last started or moved.
  int64_t FramesDelivered(int voice) const;

  // Fills `frames` interleaved stereo frames (silence where nothing plays).
  void Mix(int16_t* out, int frames, double now);

 private:
  struct Voice {
    bool used = false;
    std::shared_ptr<const PcmData> pcm;
    int64_t length = 0;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;  // delivering, or its last frames still sounding
    bool draining = false;  // reached the end, last buffer still sounding
    int64_t next = 0;  // next frame to deliver
    int64_t runStart = 0;  // where the current run started
    int64_t heardBase = 0;  // frames of this run in buffers before the latest
    int64_t latest = 0;  // frames of this run in the latest buffer
    int64_t lead = 0;  // silence before the run's first frame in the next buffer
    int64_t leadLatest = 0;  // the silence that went before them in the latest buffer
    float rate = 1.0f;
    std::shared_ptr<soundtouch::SoundTouch> stretch;  // only at a rate other than 1
    bool flushed = false;  // the stretch step was given the clip's end
  };
  void Restart(Voice& v, int64_t frame);
  // The lead for a start asked for at `now`.
  int64_t LeadAt(double now) const;
  int64_t Heard(const Voice& v, double now) const;
  // Clip frames covered by `played` frames handed to the device.
  static int64_t ClipFrames(const Voice& v, int64_t played);
  // Adds `frames` stretched frames of the voice to `dst`; returns how many it had.
  int MixStretched(Voice& v, int32_t* dst, int frames, int32_t gain);

  const int rate_;
  const int bufferFrames_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<int32_t> accum_;
  std::vector<float> stretchIn_, stretchOut_;
  double lastMix_ = 0.0;
};

}  // namespace render
