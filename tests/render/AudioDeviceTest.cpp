// The desktop audio back end: the mixer's frame-counting clock (driven here by
// hand, buffer by buffer), MP3 decoding that gives back exactly the encoded
// frames, and the SDL device itself through SDL's dummy driver, which plays
// into nothing at real-time pace (what the device is handed is read back
// through SDL2_mixer's post-mix hook). No test needs a sound card.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <SDL_mixer.h>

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
  d.mixer.Play(v, d.now);
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now), 0.0) << "nothing handed over yet";
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d.Callback(), i * kBuffer);
  // Ten buffers handed over; the tenth is sounding since the last callback.
  double last = d.now - kBufferSeconds;
  struct Case {
    double sinceCallback;
    int64_t frame;
  } cases[] = {{0.0, 9 * kBuffer},
               {kBufferSeconds / 2, 9 * kBuffer + kBuffer / 2},
               {kBufferSeconds, 10 * kBuffer},
               {1.0, 10 * kBuffer} /* a late callback never runs the clock past what was handed over */};
  for (const Case& c : cases)
    EXPECT_NEAR(d.mixer.Time(v, last + c.sinceCallback) * kRate, static_cast<double>(c.frame), 1.0) << c.sinceCallback;
  EXPECT_EQ(d.mixer.FramesDelivered(v), 10 * kBuffer);
}

TEST(AudioMixerTest, PauseSeekAndResumeAreSampleExact) {
  Device d;
  int v = d.mixer.AddVoice();
  d.mixer.SetSound(v, Ramp(kRate * 2), 0);
  d.mixer.Play(v, d.now);
  for (int i = 0; i < 5; ++i) d.Callback();
  // Paused: the clock reads the frame after the last one handed over, and stays there.
  d.mixer.Pause(v);
  EXPECT_FALSE(d.mixer.IsPlaying(v));
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now) * kRate, 5.0 * kBuffer);
  EXPECT_EQ(d.Callback(), 0) << "a paused voice is silent";
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now + 0.5) * kRate, 5.0 * kBuffer);
  d.mixer.Play(v, d.now);
  EXPECT_EQ(d.Callback(), 5 * kBuffer) << "resumes on the next frame";

  // A seek reads its target at once and the next buffer starts there.
  d.mixer.SetTime(v, 0.75, d.now);
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now), 0.75);
  const int target = static_cast<int>(0.75 * kRate);
  EXPECT_EQ(d.Callback(), target % 30000);
  EXPECT_NEAR(d.mixer.Time(v, d.now - kBufferSeconds / 2) * kRate, target + kBuffer / 2, 1.0);

  // Stop rewinds; a time set while stopped is where Play starts.
  d.mixer.Stop(v);
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now), 0.0);
  d.mixer.SetTime(v, 0.5, d.now);
  d.mixer.Play(v, d.now);
  EXPECT_EQ(d.Callback(), kRate / 2);
}

TEST(AudioMixerTest, AStartBetweenCallbacksSoundsOneBufferAfterItWasAskedFor) {
  Device d;
  int v = d.mixer.AddVoice();
  d.mixer.SetSound(v, Ramp(kRate * 2), 0);
  d.Callback();  // the device runs; the next callback is due at d.now
  const double last = d.now - kBufferSeconds;
  // Asked for a quarter of a buffer after the last callback: the first frame
  // goes a quarter into the next buffer, behind silence.
  d.mixer.Play(v, last + kBufferSeconds / 4);
  d.mixer.Mix(d.out.data(), kBuffer, d.now);
  const int lead = kBuffer / 4;
  EXPECT_EQ(d.out[2 * (lead - 1)], 0);
  EXPECT_EQ(d.out[2 * lead], 0) << "frame 0 of the ramp";
  EXPECT_EQ(d.out[2 * (lead + 1)], 1);
  EXPECT_EQ(d.out[2 * (kBuffer - 1)], kBuffer - 1 - lead);
  // The clock reads nothing heard through the silence, then the frames after it.
  EXPECT_DOUBLE_EQ(d.mixer.Time(v, d.now + kBufferSeconds / 8), 0.0);
  EXPECT_NEAR(d.mixer.Time(v, d.now + kBufferSeconds / 2) * kRate, kBuffer / 4, 1.0);
  EXPECT_NEAR(d.mixer.Time(v, d.now + kBufferSeconds) * kRate, kBuffer - lead, 1.0);
  d.now += kBufferSeconds;
  EXPECT_EQ(d.Callback(), kBuffer - lead) << "the next buffer goes on without a gap";
  // A seek asked for just after a callback lands just after the next buffer's start.
  d.mixer.SetTime(v, 1.0, d.now - kBufferSeconds + 2.0 / kRate);
  d.mixer.Mix(d.out.data(), kBuffer, d.now);
  EXPECT_EQ(d.out[2 * 1], 0);
  EXPECT_EQ(d.out[2 * 2], kRate % 30000);
}

TEST(AudioMixerTest, EndsStopAndRewindLoopsWrap) {
  Device d;
  int once = d.mixer.AddVoice(), looped = d.mixer.AddVoice();
  const int64_t length = kBuffer * 3 + 100;
  d.mixer.SetSound(once, Ramp(length), 0);
  d.mixer.SetSound(looped, nullptr, length);  // a clip known only by its length keeps time too
  d.mixer.SetLoop(looped, true);
  d.mixer.Play(once, d.now);
  d.mixer.Play(looped, d.now);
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
  d.mixer.Play(a, d.now);
  EXPECT_NEAR(d.Callback(), 15000, 1);
  d.mixer.SetVolume(a, 1.0f);
  d.mixer.Play(b, d.now);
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
  LogCapture log;
  ASSERT_TRUE(render::SdlAudioBackend::Install(audio));
  EXPECT_EQ(render::SdlAudioBackend::Driver(), "dummy");
  // The first song only starts on a device that already keeps its pace.
  EXPECT_TRUE(log.Contains("steady after"));
  auto* device = dynamic_cast<render::SdlAudioBackend*>(&audio.backend());
  ASSERT_NE(device, nullptr);
  EXPECT_GE(device->steadyCallbacks(), render::SdlAudioBackend::kSteadyCallbacks);

  auto path = dataDir->path() / "song.mp3";
  ASSERT_TRUE(WriteMp3(path, SweepPcm(10.5)));  // long enough to be music, not an effect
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
  source->SetTime(10.2f);
  EXPECT_FLOAT_EQ(source->time(), 10.2f);
  source->UnPause();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(source->isPlaying()) << "a finished clip stops";
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

// A mono 16-bit WAV of `seconds` at one constant level.
void WriteLevelWav(const std::filesystem::path& path, double seconds, int16_t level) {
  const uint32_t frames = static_cast<uint32_t>(seconds * kRate), bytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
  out << "data";
  u32(bytes);
  for (uint32_t i = 0; i < frames; ++i) out.write(reinterpret_cast<const char*>(&level), 2);
}

// Counts, on the audio thread, the frames handed to the device whose left
// sample is exactly `level`.
struct LevelCounter {
  int16_t level = 0;
  std::atomic<int64_t> frames{0};
  static void PostMix(void* self, Uint8* stream, int length) {
    auto* c = static_cast<LevelCounter*>(self);
    auto* s = reinterpret_cast<const int16_t*>(stream);
    int64_t n = 0;
    for (int i = 0; i < length / 4; ++i) n += s[2 * i] == c->level;
    c->frames += n;
  }
};

TEST_F(AudioDeviceTest, EffectsPlayOnMixerChannelsOverTheMusicAndKeepTheirOwnTime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto& audio = engine->System<engine::AudioSystem>();
  ASSERT_TRUE(render::SdlAudioBackend::Install(audio));
  auto path = dataDir->path() / "tap.wav";
  WriteLevelWav(path, 0.3, 7000);
  auto clip = engine::AudioClip::FromFile(path, "tap");
  ASSERT_TRUE(clip);

  // Music that keeps time in silence, with the effect over it.
  auto* music = engine::GameObject::Create("music")->AddComponent<engine::AudioSource>();
  music->SetClip(std::make_shared<engine::AudioClip>("song", 30.0f));
  music->Play();
  LevelCounter counter;
  counter.level = 3500;
  Mix_SetPostMix(&LevelCounter::PostMix, &counter);

  auto* tap = engine::GameObject::Create("tap")->AddComponent<engine::AudioSource>();
  tap->SetClip(clip);
  tap->SetVolume(0.5f);
  tap->Play();
  EXPECT_TRUE(tap->isPlaying());
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_NEAR(tap->time(), 0.12, 0.05);
  tap->Pause();
  const float paused = tap->time();
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  EXPECT_FALSE(tap->isPlaying());
  EXPECT_FLOAT_EQ(tap->time(), paused) << "a paused effect holds its time";
  tap->UnPause();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(tap->isPlaying()) << "a finished effect stops";
  EXPECT_FLOAT_EQ(tap->time(), 0.0f);
  Mix_SetPostMix(nullptr, nullptr);
  // Every frame of the effect reached the device at half volume, once.
  EXPECT_NEAR(static_cast<double>(counter.frames), 0.3 * kRate, 2.0 * kBuffer);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0.6, 0.1) << "the music's clock ran on under the effect";

  // Effects overlap: each of several sources sounds at once on its own channel.
  std::vector<engine::AudioSource*> taps;
  for (int i = 0; i < 6; ++i) {
    taps.push_back(engine::GameObject::Create("tap" + std::to_string(i))->AddComponent<engine::AudioSource>());
    taps.back()->SetClip(clip);
    taps.back()->Play();
  }
  for (auto* t : taps) EXPECT_TRUE(t->isPlaying());
  taps[0]->Stop();
  EXPECT_FALSE(taps[0]->isPlaying());
  EXPECT_TRUE(taps[1]->isPlaying()) << "stopping one effect leaves the others";
}

}  // namespace
}  // namespace tempodash::test
