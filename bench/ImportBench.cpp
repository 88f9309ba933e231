// Importing the player's own song end to end, as `tempodash --headless
// --import` does it in a fresh process: decoding, the beat analysis, the
// level with its autoplay rounds, and storing. A three- and a six-minute song
// (a drum pattern under a chord that changes every bar, 44.1 kHz stereo WAV).
//  - Goal_Import3Min: under 2 s.
//  - Goal_Import6Min: under 4 s.
//  - Goal_ImportFrames: the main view drawn as the window draws it (the glow,
//    the UI; 640x360, one sample, which the software renderer draws in well
//    under 20 ms) while the six-minute song is imported
//    from it, as a dropped file is, against the same view with no import: no
//    more frames over 20 ms of wall time than without it. Both histograms are
//    printed. Run it with a display (xvfb-run) or without (offscreen Mesa).
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "bench/BenchMainView.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/FileDrop.h"
#include "engine/ui/Screen.h"
#include "engine/util/Log.h"
#include "menus/ImportController.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"

namespace {

namespace fs = std::filesystem;

void WriteSong(const fs::path& path, double seconds) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
  if (!f) return;
  const double beat = 60.0 / 132.0, pi = 3.14159265358979;
  const double roots[] = {110.0, 146.8, 130.8, 98.0};
  std::vector<float> frames(2 * 44100);
  for (size_t block = 0; block * 44100 < static_cast<size_t>(seconds * 44100); ++block) {
    for (size_t i = 0; i < 44100; ++i) {
      const double t = static_cast<double>(block * 44100 + i) / 44100.0;
      const double inBeat = std::fmod(t, beat), inHalf = std::fmod(t, beat / 2.0);
      const int bar = static_cast<int>(t / (4.0 * beat));
      const int beatNo = static_cast<int>(t / beat) % 4;
      const double kick = (beatNo % 2 == 0) ? std::exp(-inBeat / 0.05) * std::sin(2 * pi * 60 * t) : 0.0;
      const double snare =
          (beatNo % 2 == 1) ? std::exp(-inBeat / 0.04) * std::sin(2 * pi * 1800 * t * (1 + inBeat)) : 0.0;
      const double hat = 0.15 * std::exp(-inHalf / 0.01) * std::sin(2 * pi * 7000 * t);
      const double chord =
          0.15 * std::sin(2 * pi * roots[bar % 4] * t) + 0.1 * std::sin(2 * pi * roots[bar % 4] * 1.5 * t);
      frames[2 * i] = frames[2 * i + 1] = static_cast<float>(0.5 * kick + 0.3 * snare + hat + chord);
    }
    sf_writef_float(f, frames.data(), 44100);
  }
  sf_close(f);
}

void Goal_Import(benchmark::State& state, double seconds, double target) {
  const fs::path dir = fs::temp_directory_path() / ("tempodash-import-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path song = dir / "BenchSong.wav";
  WriteSong(song, seconds);
  double best = 1e9;
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      fs::remove_all(dir / "data");
      const std::string command = std::string("\"") + TEMPODASH_GAME + "\" --headless --import \"" + song.string() +
                                  "\" --data-dir \"" + (dir / "data").string() + "\" > /dev/null";
      const auto start = std::chrono::steady_clock::now();
      const int rc = std::system(command.c_str());
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (rc != 0) state.SkipWithError("the import failed");
      best = std::min(best, took);
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  state.counters["figure"] = best;
  state.counters["target"] = target;
  state.counters["met"] = best < target ? 1 : 0;
  state.SetLabel("import of a " + std::to_string(static_cast<int>(seconds / 60)) +
                 "-minute song end to end, s (best of 3), < " + std::to_string(static_cast<int>(target)));
}

void Goal_Import3Min(benchmark::State& state) { Goal_Import(state, 180.0, 2.0); }
void Goal_Import6Min(benchmark::State& state) { Goal_Import(state, 360.0, 4.0); }
BENCHMARK(Goal_Import3Min)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Goal_Import6Min)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr double kSlowFrameMs = 20.0;

// Frame times in buckets of the given upper bounds (ms), the last one open.
struct Histogram {
  std::vector<double> ms;
  int Over(double limit) const {
    return static_cast<int>(std::count_if(ms.begin(), ms.end(), [&](double v) { return v > limit; }));
  }
  double Max() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
  void Print(const char* title) const {
    static const double bounds[] = {5, 10, 15, 20, 30, 50, 100};
    std::printf("%s: %zu frames, max %.1f ms\n", title, ms.size(), Max());
    double low = 0.0;
    for (double high : bounds) {
      const auto n = std::count_if(ms.begin(), ms.end(), [&](double v) { return v > low && v <= high; });
      std::printf("  %5.0f-%-5.0f ms %6ld %s\n", low, high, static_cast<long>(n),
                  std::string(static_cast<size_t>(n * 60 / std::max<size_t>(1, ms.size())), '#').c_str());
      low = high;
    }
    std::printf("  over %5.0f ms %6d\n", low, Over(low));
  }
};

void Goal_ImportFrames(benchmark::State& state) {
  // Small enough that the software renderer draws the view well inside 20 ms.
  constexpr int kWidth = 640, kHeight = 360;
  constexpr float kDt = 1.0f / 60.0f;
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const fs::path dir = fs::temp_directory_path() / ("tempodash-import-frames-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path song = dir / "Frame Song.wav";
  WriteSong(song, 360.0);
  tempodash::Boot::Configure((dir / "data").string());
  tempodash::Settings::Mutable().connectivityProbeUrl = "http://127.0.0.1:1/";
  tempodash::ImportController::programPath() = TEMPODASH_IMPORT;
  Histogram quiet, importing;
  double engineMs = 0.0;  // the game's own part of the last frame, without the drawing
  std::vector<double> quietEngine, importEngine;
  std::string error;
  for (auto _ : state) {
    engine::Engine engine;
    engine::Screen::SetSize(kWidth, kHeight);
    engine.System<engine::AudioSystem>();
    auto offscreen = render::OffscreenRenderer::Create(kWidth, kHeight, 1, &error);
    if (!offscreen) {
      state.SkipWithError(("no GL context: " + error).c_str());
      break;
    }
    offscreen->renderer().SetBloomStrength(0.8f);
    tempodash::bench::OpenMainView(engine);
    tempodash::ImportController* imports = tempodash::ImportController::Instance();
    const render::OffscreenRenderer::Overlay ui = [](render::Draw2D& d, int w, int h) {
      render::UIRenderer::Draw(d, w, h);
    };
    auto frame = [&] {
      const auto start = std::chrono::steady_clock::now();
      engine.Frame(kDt);
      engineMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      offscreen->Draw(nullptr, ui);
      offscreen->Finish();
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < 60; ++i) frame();  // entrances, first uploads
    // Quiet frames before and after the import, so both meet the machine's load as it was then.
    auto quietFrames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        quiet.ms.push_back(frame());
        quietEngine.push_back(engineMs);
      }
    };
    quietFrames(300);
    engine::FileDrop::Drop(song.string());
    frame();
    for (int i = 0; i < 60 * 60 && (imports->busy() || imports->queued() > 0); ++i) {
      importing.ms.push_back(frame());
      importEngine.push_back(engineMs);
    }
    if (!imports->last().ok) state.SkipWithError(("the import failed: " + imports->last().message).c_str());
    for (int i = 0; i < 60 * 5; ++i) frame();  // the card of the song that arrived goes away
    quietFrames(300);
    engine::PlayerPrefs::Close();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  quiet.Print("main view, no import");
  importing.Print("main view, importing a 6-minute song");
  // Slow frames beyond those the view has anyway, at the same rate.
  const double expected = importing.ms.empty() || quiet.ms.empty()
                              ? 0.0
                              : quiet.Over(kSlowFrameMs) * static_cast<double>(importing.ms.size()) / quiet.ms.size();
  const double extra = std::max(0.0, importing.Over(kSlowFrameMs) - expected);
  state.counters["quiet_over20"] = quiet.Over(kSlowFrameMs);
  state.counters["import_over20"] = importing.Over(kSlowFrameMs);
  state.counters["quiet_max_ms"] = quiet.Max();
  state.counters["import_max_ms"] = importing.Max();
  auto maxOf = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
  state.counters["quiet_game_max_ms"] = maxOf(quietEngine);
  state.counters["import_game_max_ms"] = maxOf(importEngine);
  state.counters["import_frames"] = static_cast<double>(importing.ms.size());
  state.counters["figure"] = extra;
  state.counters["target"] = 0;
  state.counters["met"] = extra < 1.0 ? 1 : 0;
  state.SetLabel("frames over 20 ms while a 6-minute song imports, beyond the view's own rate, llvmpipe 640x360, 0");
}
BENCHMARK(Goal_ImportFrames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
