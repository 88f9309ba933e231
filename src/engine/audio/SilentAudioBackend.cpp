/*
 * Keeps playback time for voices without producing sound. A voice lists itself with its back end
 * when made and removes itself when destroyed, so the back end must outlive its voices; Advance
 * then steps each listed voice.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

class SilentVoice : public AudioVoice {
 public:
  explicit SilentVoice(SilentAudioBackend* owner) : owner_(owner) { owner_->voices_.push_back(this); }
  ~SilentVoice() override { std::erase(owner_->voices_, this); }

  void SetClip(std::shared_ptr<AudioClip> clip) override {
    clip_ = std::move(clip);
    playing_ = false;
    time_ = 0.0;
  }
  void Play() override { playing_ = clip_ != nullptr; }
  void Pause() override { playing_ = false; }
  void Stop() override {
    playing_ = false;
    time_ = 0.0f;
  }
  bool IsPlaying() const override { return playing_; }
  float Time() const override { return static_cast<float>(time_); }
  void SetTime(float seconds) override {
    float length = clip_ ? clip_->length() : 0.0f;
    // Without a clip the length is 0, so the time stays at 0.
    time_ = std::clamp(seconds, 0.0f, length);
  }
  void SetVolume(float) override {}
  void SetLoop(bool loop) override { loop_ = loop; }
  void SetRate(float rate) override { rate_ = rate; }

  void Advance(float dt) {
    if (!playing_ || !clip_) return;
    const double length = clip_->length();
    // At rate 0.5 a frame of 0.02 s adds 0.01 clip seconds.
    time_ += rate_ == 1.0f ? dt : static_cast<double>(dt) * rate_;
    if (time_ < length) return;
    if (loop_ && length > 0.0) {
      // The overshoot carries into the next round, so loops do not lose time: 2.1 in a 2.0 s clip
      // becomes 0.1. The length test above keeps fmod from dividing by zero.
      time_ = std::fmod(time_, length);
    } else {
      playing_ = false;
      time_ = 0.0f;
    }
  }

 private:
  SilentAudioBackend* owner_;
  std::shared_ptr<AudioClip> clip_;
  // Summed every frame: in float a long song's clock drifts from the frames'.
  double time_ = 0.0;
  bool playing_ = false;
  bool loop_ = false;
  float rate_ = 1.0f;
};

std::unique_ptr<AudioVoice> SilentAudioBackend::CreateVoice() { return std::make_unique<SilentVoice>(this); }

void SilentAudioBackend::Advance(float dt) {
  auto voices = voices_;
  for (auto* v : voices) v->Advance(dt);
}

}  // namespace engine
