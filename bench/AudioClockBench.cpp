// The music clock of the desktop audio back end, measured over whole songs
// made as the content build makes them (synthesised, LAME-encoded with the
// info tag, decoded gapless):
//  - WholeSong: a three-minute song through the mixer with callbacks that wake
//    up to 3 ms late, as an audio thread does, and 60 Hz frames reading the
//    clock. drift_ms is how far the clock's error against the device's own
//    timeline moved between the song's first and last five seconds; max_err_ms
//    the largest error at any frame; end_ms how far the frames counted at the
//    end are from the song's length; run_gap_ms the largest gap between the
//    clock and a run clock adding up frame times (the run corrects the music
//    at 100 ms).
//  - DummyDevice: a 20 s song through a real SDL device (the dummy driver,
//    which plays into nothing, pacing itself by sleeping whole milliseconds
//    per buffer), read by 60 Hz frames with real frame times. ahead/behind are
//    the clock's worst distance past the frames counted at the device and
//    more than one buffer behind them; pace is the device's speed against the
//    wall clock (a straight-line fit of clock over time), residual_ms the
//    clock's worst distance from that line; run_gap_ms as above, which on the
//    dummy driver grows with its pace error.
//  - Seek: seeks to several times, each located by matching the frames handed
//    over against the song's source samples; seek_err_ms is the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "render/audio/AudioMixer.h"
#include "render/audio/PcmData.h"
#include "render/audio/SdlAudioBackend.h"
#include "tests/render/Mp3Fixture.h"

namespace {

constexpr int kRate = 44100, kBuffer = 1024;

struct Song {
  std::filesystem::path file;
  std::vector<short> source;
  std::shared_ptr<const render::PcmData> pcm;
};

Song MakeSong(double seconds, const std::string& name) {
  Song s;
  s.file = std::filesystem::temp_directory_path() / ("tempodash-bench-" + name + ".mp3");
  s.source = tempodash::test::SweepPcm(seconds);
  tempodash::test::WriteMp3(s.file, s.source);
  std::string error;
  s.pcm = render::PcmData::Decode(s.file, kRate, &error);
  return s;
}

void BM_MusicClockWholeSong(benchmark::State& state) {
  static Song song = MakeSong(180.0, "whole");
  const double length = static_cast<double>(song.source.size() / 2) / kRate;
  for (auto _ : state) {
    render::AudioMixer mixer(kRate, kBuffer);
    int v = mixer.AddVoice();
    mixer.SetSound(v, song.pcm, 0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> late(0.0, 0.003);
    std::vector<int16_t> out(kBuffer * 2);
    const double t0 = 10.0, period = static_cast<double>(kBuffer) / kRate;
    mixer.Play(v, t0);
    double nextFrame = t0, runClock = 0.0, maxErr = 0.0, runGap = 0.0, firstSum = 0, lastSum = 0;
    int firstN = 0, lastN = 0;
    for (long k = 0; mixer.IsPlaying(v); ++k) {
      // Buffer k starts sounding at t0 + k * period; its callback runs a little after.
      const double start = t0 + static_cast<double>(k) * period;
      mixer.Mix(out.data(), kBuffer, start + late(random));
      while (nextFrame < start + period) {
        double heardTruth = std::min(nextFrame - t0, length);
        double clock = mixer.Time(v, nextFrame);
        if (mixer.IsPlaying(v) && heardTruth < length - period) {
          double err = clock - heardTruth;
          maxErr = std::max(maxErr, std::abs(err));
          if (heardTruth < 5.0) firstSum += err, ++firstN;
          if (heardTruth > length - 6.0) lastSum += err, ++lastN;
          runGap = std::max(runGap, std::abs(runClock - clock));
        }
        nextFrame += 1.0 / 60.0;
        runClock += 1.0 / 60.0;
      }
    }
    state.counters["drift_ms"] = std::abs(lastSum / lastN - firstSum / firstN) * 1000.0;
    state.counters["max_err_ms"] = maxErr * 1000.0;
    state.counters["end_ms"] =
        std::abs(static_cast<double>(song.pcm->frames()) / kRate - engine::AudioClip::Mp3Length(song.file)) * 1000.0;
    state.counters["run_gap_ms"] = runGap * 1000.0;
  }
}
BENCHMARK(BM_MusicClockWholeSong)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MusicClockDummyDevice(benchmark::State& state) {
  static Song song = MakeSong(20.0, "device");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (auto _ : state) {
    engine::Engine engine;
    auto& audio = engine.System<engine::AudioSystem>();
    if (!render::SdlAudioBackend::Install(audio)) {
      state.SkipWithError("no dummy audio device");
      return;
    }
    auto& mixer = static_cast<render::SdlAudioBackend&>(audio.backend()).mixer();
    auto* source = engine::GameObject::Create("music")->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::FromFile(song.file, "song"));
    source->Play();
    using Clock = std::chrono::steady_clock;
    auto previous = Clock::now();
    double runClock = 0.0, runGap = 0.0, ahead = 0.0, behind = 0.0;
    std::vector<std::pair<double, double>> samples;  // (wall, clock)
    const double buffer = static_cast<double>(mixer.bufferFrames()) / mixer.rate();
    while (source->isPlaying()) {
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
      auto now = Clock::now();
      runClock += std::chrono::duration<double>(now - previous).count();
      previous = now;
      engine.Frame(1.0f / 60.0f);
      double clock = source->time();
      if (!source->isPlaying()) break;
      // Against the frames counted at the device: never past them, never a buffer behind.
      double counted = static_cast<double>(mixer.FramesDelivered(0)) / mixer.rate();
      ahead = std::max(ahead, clock - counted);
      behind = std::max(behind, counted - buffer - clock);
      runGap = std::max(runGap, std::abs(runClock - clock));
      if (clock > 0.1) samples.emplace_back(runClock, clock);
    }
    double n = static_cast<double>(samples.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (auto [x, y] : samples) sx += x, sy += y, sxx += x * x, sxy += x * y;
    double pace = (n * sxy - sx * sy) / (n * sxx - sx * sx), base = (sy - pace * sx) / n, residual = 0;
    for (auto [x, y] : samples) residual = std::max(residual, std::abs(y - (base + pace * x)));
    state.counters["pace"] = pace;
    state.counters["residual_ms"] = residual * 1000.0;
    state.counters["ahead_of_counted_ms"] = std::max(0.0, ahead) * 1000.0;
    state.counters["behind_counted_ms"] = std::max(0.0, behind) * 1000.0;
    state.counters["run_gap_ms"] = runGap * 1000.0;
  }
}
BENCHMARK(BM_MusicClockDummyDevice)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MusicSeek(benchmark::State& state) {
  static Song song = MakeSong(60.0, "seek");
  const double targets[] = {0.5, 7.25, 13.333, 30.0, 44.1, 59.0};
  for (auto _ : state) {
    render::AudioMixer mixer(kRate, kBuffer);
    int v = mixer.AddVoice();
    mixer.SetSound(v, song.pcm, 0);
    double now = 1.0;
    mixer.Play(v, now);
    std::vector<int16_t> out(kBuffer * 2);
    double worst = 0.0, clockWorst = 0.0;
    for (double t : targets) {
      mixer.SetTime(v, t, now);
      clockWorst = std::max(clockWorst, std::abs(mixer.Time(v, now) - t));
      mixer.Mix(out.data(), kBuffer, now);
      now += 0.1;
      long at = std::lround(t * kRate);
      long off = tempodash::test::BestOffset(song.source, at, out.data(), kBuffer, 2205);
      worst = std::max(worst, std::abs(static_cast<double>(off)) / kRate);
    }
    state.counters["seek_err_ms"] = worst * 1000.0;
    state.counters["clock_after_seek_err_ms"] = clockWorst * 1000.0;
  }
}
BENCHMARK(BM_MusicSeek)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
