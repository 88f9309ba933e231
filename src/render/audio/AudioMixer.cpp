#include "render/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <SoundTouch.h>

namespace render {

namespace {
// Clip frames given to the stretch step at a time.
constexpr int kStretchFeed = 1024;
}  // namespace

AudioMixer::AudioMixer(int rate, int bufferFrames) : rate_(rate), bufferFrames_(bufferFrames) {}
AudioMixer::~AudioMixer() = default;

int AudioMixer::AddVoice() {
  std::lock_guard lock(mutex_);
  // Freed slots are reused and none is erased, so a voice's index stays valid until it is removed.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].used) {
      voices_[i] = Voice{};
      voices_[i].used = true;
      return static_cast<int>(i);
    }
  voices_.push_back(Voice{});
  voices_.back().used = true;
  return static_cast<int>(voices_.size() - 1);
}

void AudioMixer::RemoveVoice(int voice) {
  std::lock_guard lock(mutex_);
  voices_.at(static_cast<size_t>(voice)) = Voice{};
}

void AudioMixer::Restart(Voice& v, int64_t frame) {
  v.next = v.runStart = std::clamp<int64_t>(frame, 0, std::max<int64_t>(0, v.length));
  v.heardBase = v.latest = v.lead = v.leadLatest = 0;
  v.draining = false;
  v.flushed = false;
  if (v.stretch) v.stretch->clear();
}

int64_t AudioMixer::ClipFrames(const Voice& v, int64_t played) {
  return v.stretch ? std::llround(static_cast<double>(played) * v.rate) : played;
}

void AudioMixer::SetRate(int voice, float rate) {
  std::lock_guard lock(mutex_);
  Voice& v = voices_.at(static_cast<size_t>(voice));
  const int64_t at = v.playing ? v.runStart + ClipFrames(v, v.heardBase + v.latest) : v.next;
  v.rate = rate > 0.0f ? rate : 1.0f;
  if (v.rate == 1.0f) {
    v.stretch.reset();
  } else {
    if (!v.stretch) {
      v.stretch = std::make_shared<soundtouch::SoundTouch>();
      v.stretch->setSampleRate(static_cast<unsigned>(rate_));
      v.stretch->setChannels(2);
    }
    v.stretch->setTempo(v.rate);
  }
  Restart(v, at);
}

// Delays a new sound by the time since the last callback, so starts keep their spacing instead of
// snapping to buffer edges. At 48000 Hz, 4 ms into a 480 frame buffer, the lead is 192 frames.
int64_t AudioMixer::LeadAt(double now) const {
  // Before the device's first callback, or once a callback is overdue, the
  // next buffer is due at once: no silence.
  const int64_t frames = std::llround((now - lastMix_) * rate_);
  return lastMix_ > 0.0 && frames > 0 && frames < bufferFrames_ ? frames : 0;
}

void AudioMixer::SetSound(int voice, std::shared_ptr<const PcmData> pcm, int64_t lengthFrames) {
  std::lock_guard lock(mutex_);
  Voice& v = voices_.at(static_cast<size_t>(voice));
  v.pcm = std::move(pcm);
  // Without samples the voice is silent but still keeps time over the given length.
  v.length = v.pcm ? v.pcm->frames() : std::max<int64_t>(0, lengthFrames);
  v.playing = false;
  Restart(v, 0);
}

void AudioMixer::Play(int voice, double now) {
  std::lock_guard lock(mutex_);
  Voice& v = voices_.at(static_cast<size_t>(voice));
  if (v.playing && !v.draining) return;
  // A new run from the frame the clock reads (a pause left it on the next frame to deliver).
  Restart(v, v.draining || v.next >= v.length ? 0 : v.next);
  // An empty sound must not play: looping over zero frames would never fill the buffer in Mix().
  v.playing = v.length > 0;
  v.lead = LeadAt(now);
}

void AudioMixer::Pause(int voice) {
  std::lock_guard lock(mutex_);
  Voice& v = voices_.at(static_cast<size_t>(voice));
  if (!v.playing) return;
  // What was handed to the device still sounds; resuming continues after it.
  v.playing = false;
  // Stretched, the frames fed ahead of what was played are given again.
  Restart(v, v.draining  ? 0
             : v.stretch ? std::min(v.length, v.runStart + ClipFrames(v, v.heardBase + v.latest))
                         : v.next);
}

void AudioMixer::Stop(int voice) {
  std::lock_guard lock(mutex_);
  Voice& v = voices_.at(static_cast<size_t>(voice));
  v.playing = false;
  Restart(v, 0);
}

void AudioMixer::SetTime(int voice, double seconds, double now) {
  std::lock_guard lock(mutex_);
  Voice& v = voices_.at(static_cast<size_t>(voice));
  auto frame = static_cast<int64_t>(std::llround(std::max(0.0, seconds) * rate_));
  // With length 1000, frame 2300 becomes 300 when looping and 999 otherwise.
  if (v.length > 0 && frame >= v.length) frame = v.loop ? frame % v.length : v.length - 1;
  Restart(v, frame);
  if (v.playing) {
    v.playing = v.length > 0;
    v.lead = LeadAt(now);
  }
}

void AudioMixer::SetVolume(int voice, float volume) {
  std::lock_guard lock(mutex_);
  voices_.at(static_cast<size_t>(voice)).volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetLoop(int voice, bool loop) {
  std::lock_guard lock(mutex_);
  voices_.at(static_cast<size_t>(voice)).loop = loop;
}

bool AudioMixer::IsPlaying(int voice) const {
  std::lock_guard lock(mutex_);
  return voices_.at(static_cast<size_t>(voice)).playing;
}

int64_t AudioMixer::Heard(const Voice& v, double now) const {
  if (!v.playing) return v.next;
  double elapsed = std::clamp(now - lastMix_, 0.0, static_cast<double>(bufferFrames_) / rate_);
  auto inLatest = std::clamp<int64_t>(static_cast<int64_t>(elapsed * rate_) - v.leadLatest, 0, v.latest);
  int64_t frame = v.runStart + ClipFrames(v, v.heardBase + inLatest);
  if (v.length > 0) frame = v.loop ? frame % v.length : std::min(frame, v.length);
  return frame;
}

double AudioMixer::Time(int voice, double now) const {
  std::lock_guard lock(mutex_);
  return static_cast<double>(Heard(voices_.at(static_cast<size_t>(voice)), now)) / rate_;
}

int64_t AudioMixer::FramesDelivered(int voice) const {
  std::lock_guard lock(mutex_);
  const Voice& v = voices_.at(static_cast<size_t>(voice));
  return v.heardBase + v.latest;
}

void AudioMixer::Mix(int16_t* out, int frames, double now) {
  std::lock_guard lock(mutex_);
  lastMix_ = now;
  accum_.assign(static_cast<size_t>(frames) * 2, 0);
  for (Voice& v : voices_) {
    if (!v.used || !v.playing) continue;
    // The previous buffer has now been played.
    v.heardBase += v.latest;
    v.latest = v.leadLatest = 0;
    if (v.draining) {
      // Its last frames have sounded: a finished source is stopped and rewound.
      v.playing = false;
      Restart(v, 0);
      continue;
    }
    const auto gain = static_cast<int32_t>(std::lround(v.volume * 32768.0f));
    // A run started between callbacks begins its first buffer behind its lead of silence.
    const int lead = static_cast<int>(std::min<int64_t>(v.lead, frames));
    v.leadLatest = lead;
    v.lead = 0;
    int written = lead;
    if (v.stretch) {
      written += MixStretched(v, accum_.data() + static_cast<size_t>(lead) * 2, frames - lead, gain);
      v.latest = written - lead;
      continue;
    }
    while (written < frames) {
      int64_t n = std::min<int64_t>(frames - written, v.length - v.next);
      if (v.pcm && gain > 0) {
        const int16_t* src = v.pcm->samples.data() + v.next * 2;
        int32_t* dst = accum_.data() + static_cast<size_t>(written) * 2;
        for (int64_t i = 0; i < n * 2; ++i) dst[i] += (src[i] * gain) >> 15;
      }
      written += static_cast<int>(n);
      v.next += n;
      if (v.next < v.length) continue;
      if (!v.loop) {
        v.draining = true;
        break;
      }
      v.next = 0;
    }
    v.latest = written - lead;
  }
  for (size_t i = 0; i < accum_.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(accum_[i], -32768, 32767));
}

int AudioMixer::MixStretched(Voice& v, int32_t* dst, int frames, int32_t gain) {
  soundtouch::SoundTouch& st = *v.stretch;
  stretchOut_.resize(static_cast<size_t>(kStretchFeed) * 2);
  int out = 0;
  // Each pass either takes stretched frames or feeds clip frames; the clip
  // is finite, so the passes are too.
  for (int pass = 0; out < frames && pass < 4096; ++pass) {
    if (st.numSamples() > 0) {
      const auto want = static_cast<unsigned>(std::min(frames - out, kStretchFeed));
      const unsigned got = st.receiveSamples(stretchOut_.data(), want);
      for (unsigned i = 0; i < got * 2; ++i) {
        const auto sample = static_cast<int32_t>(std::lround(std::clamp(stretchOut_[i], -1.0f, 1.0f) * 32767.0f));
        dst[static_cast<size_t>(out) * 2 + i] += (sample * gain) >> 15;
      }
      out += static_cast<int>(got);
      continue;
    }
    if (v.next >= v.length) {
      if (v.loop) {
        v.next = 0;
        continue;
      }
      if (!v.flushed) {
        st.flush();  // the clip's last frames out of the stretch step
        v.flushed = true;
        continue;
      }
      v.draining = true;
      break;
    }
    const int64_t n = std::min<int64_t>(kStretchFeed, v.length - v.next);
    stretchIn_.resize(static_cast<size_t>(n) * 2);
    // A clip known only by its length is stretched silence, which keeps its time.
    const int16_t* src = v.pcm ? v.pcm->samples.data() + v.next * 2 : nullptr;
    for (int64_t i = 0; i < n * 2; ++i) stretchIn_[static_cast<size_t>(i)] = src ? src[i] / 32768.0f : 0.0f;
    st.putSamples(stretchIn_.data(), static_cast<unsigned>(n));
    v.next += n;
  }
  return out;
}

}  // namespace render
