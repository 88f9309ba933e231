/*
 * Passes playback on to one voice, made by the back end on first need, and keeps the settings here
 * so that a new voice can be given them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

// Const getters such as time() may be the first to need the voice, hence the mutable member. The
// voice stays with the back end that was installed at that moment.
AudioVoice& AudioSource::Voice() const {
  if (!voice_) {
    voice_ = AudioSystem::Get().backend().CreateVoice();
    voice_->SetVolume(volume_);
    voice_->SetLoop(loop_);
    if (rate_ != 1.0f) voice_->SetRate(rate_);
    voice_->SetClip(clip_);
  }
  return *voice_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  clip_ = std::move(clip);
  paused_ = false;
  Voice().SetClip(clip_);
}

void AudioSource::SetVolume(float v) {
  volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  Voice().SetVolume(volume_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Voice().SetLoop(loop);
}

void AudioSource::SetRate(float rate) {
  // Zero, negative and NaN rates all fail the test and become 1.
  rate_ = rate > 0.0f ? rate : 1.0f;
  Voice().SetRate(rate_);
}

void AudioSource::Play() {
  // Playing a playing source restarts it, as a sound effect's replay should.
  if (Voice().IsPlaying()) Voice().Stop();
  paused_ = false;
  Voice().Play();
}

void AudioSource::Pause() {
  // Only a playing source becomes paused, so UnPause cannot start one that was stopped.
  if (!Voice().IsPlaying()) return;
  Voice().Pause();
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Voice().Play();
}

void AudioSource::Stop() {
  paused_ = false;
  Voice().Stop();
}

bool AudioSource::isPlaying() const { return Voice().IsPlaying(); }
float AudioSource::time() const { return Voice().Time(); }
void AudioSource::SetTime(float seconds) { Voice().SetTime(seconds); }

void AudioSource::Awake() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  // Testing the pointer first keeps a source that never had a voice from creating one just to stop
  // it.
  if (voice_) Voice().Stop();
}

}  // namespace engine
