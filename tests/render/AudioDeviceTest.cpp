// The desktop audio back end: the mixer's frame-counting clock (driven here by
// hand, buffer by buffer), MP3 decoding that gives back exactly the encoded
// frames, and the SDL device itself through SDL's dummy driver, which plays
// into nothing at real-time pace. No test needs a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/object/GameObject.h"
#include "render/audio/AudioMixer.h"
#include "render/audio/PcmData.h"
#include "render/audio/SdlAudioBackend.h"
#include "tests/render/Mp3Fixture.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

using render::AudioMixer;
using render::PcmData;

constexpr int kRate = 44100, kBuffer = 1024;
constexpr double kBufferSeconds = static_cast<double>(kBuffer) / kRate;

// A clip whose every left sample is its own frame number (mod 30000), so what
// the mixer hands over says exactly where it came from.
std::shared_ptr<const PcmData> Ramp(int64_t frames) {
  auto pcm = std::make_shared<PcmData>();
  pcm->samples.resize(static_cast<size_t>(frames) * 2);
  for (int64_t i = 0; i < frames; ++i) pcm->samples[static_cast<size_t>(2 * i)] = static_cast<int16_t>(i % 30000);
  return pcm;
}

struct Device {
  AudioMixer mixer{kRate, kBuffer};
  std::vector<int16_t> out = std::vector<int16_t>(kBuffer * 2);
  double now = 100.0;
  // One callback; returns the first left sample handed over.
  int16_t Callback() {
    mixer.Mix(out.data(), kBuffer, now);
    now += kBufferSeconds;
    return out[0];
  }
};

TEST(AudioMixerTest, ClockCountsDeliveredFramesAndInterpolatesWithinTheLatestBuffer) {
  Device d;
  int v = d.mixer.AddVoice();
  d.mixer.SetSound(v, Ramp(kRate * 2), 0);
  d.mixer.Play(v);
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now), 0.0) << "nothing handed over yet";
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d.Callback(), i * kBuffer);
  // Ten buffers handed over; the tenth is sounding since the last callback.
  double last = d.now - kBufferSeconds;
  struct Case {
    double sinceCallback;
    int64_t frame;
  } cases[] = {{0.0, 9 * kBuffer}, {kBufferSeconds / 2, 9 * kBuffer + kBuffer / 2}, {kBufferSeconds, 10 * kBuffer},
               {1.0, 10 * kBuffer} /* a late callback never runs the clock past what was handed over */};
  for (const Case& c : cases)
    EXPECT_NEAR(d.mixer.Time(v, last + c.sinceCallback) * kRate, static_cast<double>(c.frame), 1.0) << c.sinceCallback;
  EXPECT_EQ(d.mixer.FramesDelivered(v), 10 * kBuffer);
}

TEST(AudioMixerTest, PauseSeekAndResumeAreSampleExact) {
  Device d;
  int v = d.mixer.AddVoice();
  d.mixer.SetSound(v, Ramp(kRate * 2), 0);
  d.mixer.Play(v);
  for (int i = 0; i < 5; ++i) d.Callback();
  // Paused: the clock reads the frame after the last one handed over, and stays there.
  d.mixer.Pause(v);
  EXPECT_FALSE(d.mixer.IsPlaying(v));
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now) * kRate, 5.0 * kBuffer);
  EXPECT_EQ(d.Callback(), 0) << "a paused voice is silent";
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now + 0.5) * kRate, 5.0 * kBuffer);
  d.mixer.Play(v);
  EXPECT_EQ(d.Callback(), 5 * kBuffer) << "resumes on the next frame";

  // A seek reads its target at once and the next buffer starts there.
  d.mixer.SetTime(v, 0.75);
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now), 0.75);
  const int target = static_cast<int>(0.75 * kRate);
  EXPECT_EQ(d.Callback(), target % 30000);
  EXPECT_NEAR(d.mixer.Time(v, d.now - kBufferSeconds / 2) * kRate, target + kBuffer / 2, 1.0);

  // Stop rewinds; a time set while stopped is where Play starts.
  d.mixer.Stop(v);
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now), 0.0);
  d.mixer.SetTime(v, 0.5);
  d.mixer.Play(v);
  EXPECT_EQ(d.Callback(), kRate / 2);
}

TEST(AudioMixerTest, EndsStopAndRewindLoopsWrap) {
  Device d;
  int once = d.mixer.AddVoice(), looped = d.mixer.AddVoice();
  const int64_t length = kBuffer * 3 + 100;
  d.mixer.SetSound(once, Ramp(length), 0);
  d.mixer.SetSound(looped, nullptr, length);  // a clip known only by its length keeps time too
  d.mixer.SetLoop(looped, true);
  d.mixer.Play(once);
  d.mixer.Play(looped);
  for (int i = 0; i < 4; ++i) d.Callback();
  EXPECT_TRUE(d.mixer.IsPlaying(once)) << "its last frames are still sounding";
  EXPECT_NEAR(d.mixer.Time(once, d.now) * kRate, static_cast<double>(length), 1.0);
  d.Callback();
  EXPECT_FALSE(d.mixer.IsPlaying(once));
  EXPECT_DOUBLE_EQ(d.mixer.Time(once, d.now), 0.0);
  EXPECT_TRUE(d.mixer.IsPlaying(looped));
  EXPECT_NEAR(d.mixer.Time(looped, d.now - kBufferSeconds) * kRate, static_cast<double>(4 * kBuffer - length), 1.0);
}

TEST(AudioMixerTest, VolumeScalesAndVoicesAddWithoutWrapping) {
  Device d;
  auto loud = std::make_shared<PcmData>();
  loud->samples.assign(kBuffer * 4, 30000);
  int a = d.mixer.AddVoice(), b = d.mixer.AddVoice();
  d.mixer.SetSound(a, loud, 0);
  d.mixer.SetSound(b, loud, 0);
  d.mixer.SetVolume(a, 0.5f);
  d.mixer.Play(a);
  EXPECT_NEAR(d.Callback(), 15000, 1);
  d.mixer.SetVolume(a, 1.0f);
  d.mixer.Play(b);
  EXPECT_EQ(d.Callback(), 32767) << "two loud voices clip instead of wrapping round";
}

TEST(PcmDataTest, Mp3DecodesToExactlyTheEncodedFramesAtTheRightPlace) {
  TempDir dir;
  auto pcm = SweepPcm(2.0);
  auto path = dir.path() / "sweep.mp3";
  ASSERT_TRUE(WriteMp3(path, pcm));
  std::string error;
  auto decoded = PcmData::Decode(path, kRate, &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->frames(), static_cast<int64_t>(pcm.size() / 2)) << "gapless: no encoder delay or padding";
  // Content lines up with the source (no shift by the encoder's delay).
  EXPECT_EQ(BestOffset(pcm, kRate, decoded->samples.data() + 2 * kRate, 2048, 1500), 0);
  EXPECT_EQ(PcmData::Load(path, kRate, &error), PcmData::Load(path, kRate, &error)) << "one decode per file";

  auto resampled = PcmData::Decode(path, 48000, &error);
  ASSERT_TRUE(resampled);
  EXPECT_NEAR(static_cast<double>(resampled->frames()), 2.0 * 48000, 48.0);

  std::ofstream(dir.path() / "junk.mp3") << "not audio";
  EXPECT_EQ(PcmData::Decode(dir.path() / "junk.mp3", kRate, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

class AudioDeviceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    saved_ = old ? old : "";
    hadDriver_ = old != nullptr;
  }
  void TearDown() override {
    EngineTest::TearDown();
    if (hadDriver_) setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  std::string saved_;
  bool hadDriver_ = false;
};

TEST_F(AudioDeviceTest, WithoutADeviceTheSilentBackEndStaysAndSaysSo) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  auto& audio = engine->System<engine::AudioSystem>();
  EXPECT_FALSE(render::SdlAudioBackend::Install(audio));
  EXPECT_NE(dynamic_cast<engine::SilentAudioBackend*>(&audio.backend()), nullptr);
  EXPECT_TRUE(log.Contains("sounds are silent"));
}

TEST_F(AudioDeviceTest, DummyDevicePlaysAnMp3SourceOnTheDeviceClock) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto& audio = engine->System<engine::AudioSystem>();
  ASSERT_TRUE(render::SdlAudioBackend::Install(audio));
  EXPECT_EQ(render::SdlAudioBackend::Driver(), "dummy");

  auto path = dataDir->path() / "song.mp3";
  ASSERT_TRUE(WriteMp3(path, SweepPcm(1.5)));
  auto clip = engine::AudioClip::FromFile(path, "song");
  ASSERT_TRUE(clip);
  auto* source = engine::GameObject::Create("music")->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->Play();
  auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(source->isPlaying());
  // The dummy driver paces its callbacks in real time; its clock keeps up within a buffer or two.
  EXPECT_NEAR(source->time(), wall, 0.06);

  source->Pause();
  float paused = source->time();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_FLOAT_EQ(source->time(), paused);
  source->SetTime(1.2f);
  EXPECT_FLOAT_EQ(source->time(), 1.2f);
  source->UnPause();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(source->isPlaying()) << "a finished clip stops";
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

}  // namespace
}  // namespace tempodash::test
