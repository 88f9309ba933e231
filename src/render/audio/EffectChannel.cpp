#include "render/audio/EffectChannel.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace render {

EffectChannel::EffectChannel(std::shared_ptr<const PcmData> pcm, std::shared_ptr<const bool> deviceOpen)
    : pcm_(std::move(pcm)), open_(std::move(deviceOpen)) {}

EffectChannel::~EffectChannel() { Release(); }

double EffectChannel::length() const { return static_cast<double>(pcm_->frames()) / pcm_->rate; }

void EffectChannel::ApplyVolume() {
  if (chunk_) Mix_VolumeChunk(chunk_, static_cast<int>(std::lround(std::clamp(volume_, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool EffectChannel::Owns() const {
  return *open_ && chunk_ && channel_ >= 0 && Mix_GetChunk(channel_) == chunk_ && Mix_Playing(channel_) != 0;
}

void EffectChannel::Release() {
  // Freeing a chunk halts every channel still playing it; after the device
  // closed, SDL2_mixer has no channels left and the chunk is only memory.
  if (chunk_) {
    if (*open_) Mix_FreeChunk(chunk_);
    else SDL_free(chunk_);
  }
  chunk_ = nullptr;
  channel_ = -1;
}

void EffectChannel::Start(double seconds, double now) {
  Release();
  paused_ = false;
  const int64_t frames = pcm_->frames();
  const int64_t first = std::clamp<int64_t>(static_cast<int64_t>(std::llround(seconds * pcm_->rate)), 0, frames);
  from_ = static_cast<double>(first) / pcm_->rate;
  startedAt_ = now;
  if (first >= frames || !*open_) return;
  // SDL2_mixer only reads the frames; the chunk does not own them (QuickLoad).
  auto* bytes = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(pcm_->samples.data() + 2 * first));
  chunk_ = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>((frames - first) * 4));
  if (!chunk_) return;
  ApplyVolume();
  // A looped effect started from a set time repeats from that time.
  channel_ = Mix_PlayChannel(-1, chunk_, loop_ ? -1 : 0);
}

void EffectChannel::Play(double now) {
  if (paused_) {
    paused_ = false;
    if (Owns()) {
      from_ = pausedAt_;
      startedAt_ = now;
      Mix_Resume(channel_);
    } else {
      Start(pausedAt_, now);
    }
    return;
  }
  if (Owns()) return;
  // Ended by itself: the next start is from the beginning, as after Stop().
  Start(chunk_ ? 0.0 : from_, now);
}

void EffectChannel::Pause(double now) {
  if (!IsPlaying()) return;
  pausedAt_ = Time(now);
  Mix_Pause(channel_);
  paused_ = true;
}

void EffectChannel::Stop() {
  Release();
  paused_ = false;
  from_ = 0.0;
}

bool EffectChannel::IsPlaying() const { return !paused_ && Owns(); }

double EffectChannel::Time(double now) const {
  if (paused_) return pausedAt_;
  if (!Owns()) return chunk_ ? 0.0 : from_;
  const double begin = static_cast<double>(pcm_->frames()) / pcm_->rate -
                       static_cast<double>(chunk_->alen / 4) / pcm_->rate;  // where the chunk starts
  double t = from_ + std::max(0.0, now - startedAt_);
  if (loop_) {
    const double period = length() - begin;
    if (period > 0.0 && t >= length()) t = begin + std::fmod(t - begin, period);
  }
  return std::min(t, length());
}

void EffectChannel::SetTime(double seconds, double now) {
  if (IsPlaying()) {
    Start(seconds, now);
  } else if (paused_) {
    Release();
    pausedAt_ = std::clamp(seconds, 0.0, length());
  } else {
    Release();
    from_ = std::clamp(seconds, 0.0, length());
  }
}

void EffectChannel::SetVolume(float volume) {
  volume_ = volume;
  ApplyVolume();
}

}  // namespace render
