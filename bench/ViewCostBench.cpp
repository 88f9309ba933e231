// What a frame costs the processor on the software renderer (offscreen Mesa
// llvmpipe, whose rasterising threads count too): the main view over its
// turning car against an autoplay run of a built-in song, both drawn as the
// window draws them (1280x720, four samples, the glow, the radial blur, the
// UI on top) in one process, so the two figures meet the same machine load.
// The goal: the main view costs no more than the run. The share of a frame
// spent laying the UI over it is reported for each view too, from frames of
// their own in which the 3D picture is finished before the UI starts: the
// rasterising threads fill the UI's pixels after its quads are handed over,
// so the time spent handing them over alone would show a small part of it.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cstdio>
#include "app/Boot.h"
#include "app/GameComposition.h"
#include "app/RunSession.h"
#include "bench/BenchMainView.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDrawList.h"
#include "engine/util/Log.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "render/radialBlur.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 40;
constexpr int kUiFrames = 15;
constexpr float kDt = 1.0f / 60.0f;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Figures {
  double min = 0.0, median = 0.0;  // milliseconds of processor time a frame
  double uiMedian = 0.0;  // of which laying the UI over the frame, its pixels filled
};

// `frames` frames of the engine then the picture, each waited for, timed one
// by one. With `splitUi` the 3D picture is waited for before the UI is laid
// over it, and the UI's part is timed from there to the finished frame.
Figures Measure(engine::Engine& engine, render::OffscreenRenderer& offscreen, const std::function<void()>& before,
                int frames, bool splitUi = false) {
  double uiStart = 0.0;
  const render::OffscreenRenderer::Overlay ui = [&uiStart, splitUi](render::Draw2D& d, int w, int h) {
    if (splitUi) {
      glFinish();
      uiStart = CpuSeconds();
    }
    if (!getenv("VC_NOUI")) render::UIRenderer::Draw(d, w, h);
    if (getenv("VC_COUNT"))
      fprintf(stderr, "calls %d items %zu\n", d.drawCalls(), engine::UIDrawList::Collect().size());
  };
  std::vector<double> ms, uiMs;
  for (int i = 0; i < frames; ++i) {
    const double start = CpuSeconds();
    before();
    engine.Frame(kDt);
    offscreen.Draw(nullptr, ui);
    offscreen.Finish();
    const double end = CpuSeconds();
    ms.push_back((end - start) * 1000.0);
    if (splitUi) uiMs.push_back((end - uiStart) * 1000.0);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(uiMs.begin(), uiMs.end());
  return {ms.front(), ms[ms.size() / 2], uiMs.empty() ? 0.0 : uiMs[uiMs.size() / 2]};
}

void Goal_MainViewCost(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const fs::path data = fs::temp_directory_path() / ("tempodash-bench-view-" + std::to_string(::getpid()));
  tempodash::Boot::Configure(data.string());
  // The main view asks whether the network is there: here a closed local port answers.
  tempodash::Settings::Mutable().connectivityProbeUrl = "http://127.0.0.1:1/";
  Figures menu, run;
  std::string error;
  // Each view in an engine of its own, as the window would start it.
  auto view = [&](const std::function<bool(engine::Engine&, std::function<void()>&)>& open, Figures& out) {
    engine::Engine engine;
    engine::Screen::SetSize(kWidth, kHeight);
    engine.System<engine::AudioSystem>();
    auto offscreen = render::OffscreenRenderer::Create(kWidth, kHeight, 4, &error);
    if (!offscreen) {
      error = "no GL context: " + error;
      return false;
    }
    if (!getenv("VC_NOBLOOM")) offscreen->renderer().SetBloomStrength(0.8f);
    if (!getenv("VC_NOBLUR")) render::radialBlur::Install(offscreen->renderer());
    std::function<void()> before = [] {};
    bool ok = open(engine, before);
    if (ok) {
      Measure(engine, *offscreen, before, 30);  // entrances, first uploads
      out = Measure(engine, *offscreen, before, kFrames);
      out.uiMedian = Measure(engine, *offscreen, before, kUiFrames, true).uiMedian;
    }
    engine::PlayerPrefs::Close();
    return ok;
  };
  auto mainView = [](engine::Engine& engine, std::function<void()>&) {
    tempodash::bench::OpenMainView(engine);
    return true;
  };
  auto drive = [&](engine::Engine& engine, std::function<void()>& before) {
    // Goes with `before`, before its engine.
    auto session = std::make_shared<tempodash::RunSession>();
    tempodash::RunSession::Options options;
    options.song = "NeonSkyline";
    options.driver = tempodash::RunSession::Driver::Autoplay;
    if (!session->Start(options, nullptr, error)) return false;
    before = [session] { session->BeforeFrame(); };
    for (int i = 0; i < 5 * 60; ++i) {  // on the road, past the count-in
      before();
      engine.Frame(kDt);
    }
    return true;
  };
  // Three rounds, each view's best one kept: a burst of load elsewhere on the
  // machine weighs on one view's round, not on the ratio.
  for (auto _ : state)
    for (int round = 0; round < (getenv("VC_ONE") ? 1 : 3); ++round) {
      Figures m, r;
      if (!view(mainView, m) || !view(drive, r)) {
        state.SkipWithError(error.c_str());
        break;
      }
      menu = round == 0 || m.median < menu.median ? m : menu;
      run = round == 0 || r.median < run.median ? r : run;
    }
  std::error_code ec;
  fs::remove_all(data, ec);
  const double ratio = run.median > 0.0 ? menu.median / run.median : 0.0;
  state.counters["menu_min_ms"] = menu.min;
  state.counters["menu_median_ms"] = menu.median;
  state.counters["run_min_ms"] = run.min;
  state.counters["run_median_ms"] = run.median;
  state.counters["menu_ui_ms"] = menu.uiMedian;
  state.counters["run_ui_ms"] = run.uiMedian;
  state.counters["figure"] = ratio;
  state.counters["target"] = 1.0;
  state.counters["met"] = ratio > 0.0 && ratio <= 1.0 ? 1 : 0;
  state.SetLabel("main view's CPU per frame over a run's, llvmpipe 1280x720, median ratio, <= 1");
}
BENCHMARK(Goal_MainViewCost)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
