// Music played slower through the mixer's stretch step: the pitch stays, the
// sound lasts 1/rate as long, and the clock reads clip seconds throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/audio/AudioMixer.h"
#include "render/audio/PcmData.h"

namespace tempodash::test {
namespace {

// Feeds generated sine tones through one mixer voice, a buffer at a time, and measures the samples
// and clock that come back. Time is simulated: `now` starts at 100 and moves on by one buffer's
// length after each Mix, so elapsed time always matches the frames handed over. The first test
// gathers the left channel and derives length and pitch from it; the second looks only at the
// clock across pause, resume, seek and a change of rate.
constexpr int kRate = 44100, kBuffer = 1024;
constexpr double kBufferSeconds = static_cast<double>(kBuffer) / kRate;
constexpr double kPi = 3.14159265358979323846;

std::shared_ptr<const render::PcmData> Tone(double hz, double seconds) {
  auto pcm = std::make_shared<render::PcmData>();
  const auto frames = static_cast<size_t>(seconds * kRate);
  // Two interleaved samples per frame, the same value in both, so either channel alone can be
  // measured.
  pcm->samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i)
    pcm->samples[2 * i] = pcm->samples[2 * i + 1] =
        static_cast<int16_t>(std::lround(12000.0 * std::sin(2.0 * kPi * hz * static_cast<double>(i) / kRate)));
  return pcm;
}

// Upward zero crossings per second of the left channel between two frames.
double Frequency(const std::vector<int16_t>& left, size_t from, size_t to) {
  int crossings = 0;
  // Starts one past `from` because each step looks back a sample; a cycle counts once, as it rises
  // from below zero.
  for (size_t i = from + 1; i < to; ++i)
    if (left[i - 1] < 0 && left[i] >= 0) ++crossings;
  return crossings * static_cast<double>(kRate) / static_cast<double>(to - from);
}

TEST(AudioStretchTest, AToneStretchedKeepsItsPitchAndLastsOneOverTheRate) {
  for (float rate : {0.85f, 0.7f}) {
    render::AudioMixer mixer(kRate, kBuffer);
    const int v = mixer.AddVoice();
    mixer.SetSound(v, Tone(440.0, 2.0), 0);
    mixer.SetRate(v, rate);
    double now = 100.0;
    mixer.Play(v, now);
    std::vector<int16_t> out(kBuffer * 2), left;
    double clockError = 0.0;
    // The cap of 400 buffers, about 9.3 s, is well beyond the 2.86 s expected at rate 0.7, so a
    // voice that never stops fails the last check instead of hanging.
    for (int i = 0; i < 400 && mixer.IsPlaying(v); ++i) {
      mixer.Mix(out.data(), kBuffer, now);
      for (int f = 0; f < kBuffer; ++f) left.push_back(out[static_cast<size_t>(f) * 2]);
      now += kBufferSeconds;
      // The clock at the end of each buffer: what was handed over, in clip seconds.
      if (mixer.IsPlaying(v) && left.size() < static_cast<size_t>(1.9 / rate * kRate))
        clockError = std::max(clockError, std::fabs(mixer.Time(v, now) - left.size() * rate / kRate));
    }
    // Trailing zeros are trimmed so silence filling out the last buffer doesn't count as sound.
    size_t end = left.size();
    while (end > 0 && left[end - 1] == 0) --end;
    SCOPED_TRACE(rate);
    EXPECT_NEAR(end / static_cast<double>(kRate), 2.0 / rate, 0.05) << "the sound lasts 1/rate as long";
    // A quarter second is left out at each end, keeping the start and finish out of the count.
    EXPECT_NEAR(Frequency(left, kRate / 4, end - kRate / 4), 440.0, 4.0) << "and keeps its pitch";
    EXPECT_LT(clockError, 0.001) << "the clock reads clip seconds";
    EXPECT_FALSE(mixer.IsPlaying(v)) << "the clip ends as it does at its own pace";
  }
}

TEST(AudioStretchTest, PauseAndSeekKeepTheClockOnWhatWasPlayed) {
  render::AudioMixer mixer(kRate, kBuffer);
  const int v = mixer.AddVoice();
  mixer.SetSound(v, Tone(440.0, 4.0), 0);
  mixer.SetRate(v, 0.7f);
  std::vector<int16_t> out(kBuffer * 2);
  double now = 100.0;
  mixer.Play(v, now);
  for (int i = 0; i < 40; ++i, now += kBufferSeconds) mixer.Mix(out.data(), kBuffer, now);
  mixer.Pause(v);
  // 40 buffers are 40960 frames; at 0.7 that is 28672 clip frames, about 0.650 s.
  const double paused = 40.0 * kBuffer * 0.7 / kRate;
  EXPECT_NEAR(mixer.Time(v, now), paused, 0.001) << "the frames fed ahead of the device are not counted";
  mixer.Play(v, now);
  mixer.Mix(out.data(), kBuffer, now);
  EXPECT_NEAR(mixer.Time(v, now + kBufferSeconds), paused + kBufferSeconds * 0.7, 0.001);
  mixer.SetTime(v, 3.0, now);
  EXPECT_NEAR(mixer.Time(v, now), 3.0, 0.001);
  mixer.SetRate(v, 1.0f);
  EXPECT_NEAR(mixer.Time(v, now), 3.0, 0.001) << "back to the clip's own pace where it was";
}

}  // namespace
}  // namespace tempodash::test
