/*
 * Collects tracks into a dry bus and two effect sends, then turns them into one finished master.
 * SetKicks fills a per-sample ducking curve that Add reads while mixing, so it has to run before
 * the tracks it should affect. Finish consumes the sends in place and is meant to be the last
 * call, once per mix.
 */
#include "tools/synth/Mixer.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Reverb.h"
#include "tools/synth/StereoDelay.h"

namespace tempodash::tools::synth {

Mixer::Mixer(size_t frames, double delaySeconds, float delayFeedback, float roomSize, float damping)
    : dry_(frames),
      reverbSend_(frames),
      delaySend_(frames),
      duck_(frames, 0.0f),
      delaySeconds_(delaySeconds),
      delayFeedback_(delayFeedback),
      room_(roomSize),
      damp_(damping) {}

void Mixer::SetKicks(const std::vector<double>& kickTimes, double release) {
  std::fill(duck_.begin(), duck_.end(), 0.0f);
  const size_t len = static_cast<size_t>(release * kSampleRate);
  for (double t : kickTimes) {
    const size_t start = static_cast<size_t>(std::max(0.0, t * kSampleRate));
    for (size_t i = 0; i < len && start + i < duck_.size(); ++i) {
      // Fast dip, smooth recovery.
      const float x = static_cast<float>(i) / static_cast<float>(len);
      // The dip ramps in over 120 samples, since an instant gain drop would click.
      const float attack = std::min(1.0f, static_cast<float>(i) / 120.0f);
      const float v = attack * (1.0f - x) * (1.0f - x);
      // Overlapping kicks keep the deeper dip; adding them could push the value past 1 and turn
      // the gain negative.
      duck_[start + i] = std::max(duck_[start + i], v);
    }
  }
}

void Mixer::Add(const StereoBuffer& track, const TrackMix& mix) {
  // A longer track is cut at the mix length; a shorter one leaves the rest untouched.
  const size_t n = std::min(track.frames(), dry_.frames());
  for (size_t i = 0; i < n; ++i) {
    // With mix.duck 0.6 and a curve value of 0.25 the gain is multiplied by 0.85. The sends use
    // the ducked signal, so the effects pump too.
    const float g = mix.gain * (1.0f - mix.duck * duck_[i]);
    const float l = track.left[i] * g, r = track.right[i] * g;
    dry_.left[i] += l;
    dry_.right[i] += r;
    reverbSend_.left[i] += l * mix.reverb;
    reverbSend_.right[i] += r * mix.reverb;
    delaySend_.left[i] += l * mix.delay;
    delaySend_.right[i] += r * mix.delay;
  }
}

StereoBuffer Mixer::Finish(float peak) {
  // The echo has to be processed before the reverb, because its output feeds the reverb send.
  StereoDelay(delaySeconds_, delayFeedback_).Process(delaySend_);
  // The echoes go through the room as well, so they sit in the same space.
  for (size_t i = 0; i < dry_.frames(); ++i) {
    reverbSend_.left[i] += delaySend_.left[i] * 0.3f;
    reverbSend_.right[i] += delaySend_.right[i] * 0.3f;
  }
  Reverb(room_, damp_).Process(reverbSend_);
  StereoBuffer out(dry_.frames());
  // The tiny floor avoids a division by zero when the mix is silent.
  float maxAbs = 1e-9f;
  double dcL = 0.0, dcR = 0.0;
  for (size_t i = 0; i < out.frames(); ++i) {
    // The room's return needs gain: its combs take the send in quietly.
    float l = dry_.left[i] + delaySend_.left[i] + 2.5f * reverbSend_.left[i];
    float r = dry_.right[i] + delaySend_.right[i] + 2.5f * reverbSend_.right[i];
    // A very low high-pass keeps the waveform centred.
    dcL += (l - dcL) * 0.0005;
    dcR += (r - dcR) * 0.0005;
    out.left[i] = l - static_cast<float>(dcL);
    out.right[i] = r - static_cast<float>(dcR);
    maxAbs = std::max({maxAbs, std::fabs(out.left[i]), std::fabs(out.right[i])});
  }
  // Drive gently into a tanh curve: peaks round off, the body gets louder.
  const float drive = 1.6f / maxAbs;
  // The loudest sample is driven to 1.6 and lands exactly on `peak`. At peak 0.9, a sample half as
  // loud comes out near 0.65 instead of 0.45.
  const float norm = peak / std::tanh(1.6f);
  for (size_t i = 0; i < out.frames(); ++i) {
    out.left[i] = std::tanh(out.left[i] * drive) * norm;
    out.right[i] = std::tanh(out.right[i] * drive) * norm;
  }
  return out;
}

}  // namespace tempodash::tools::synth
