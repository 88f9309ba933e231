// Frame preparation (scene walk, culling, sorting into batches) for a road
// with about 2,000 drawn objects, for the real game scene of a built-in song
// and of a generated three-minute level, and whole frames drawn offscreen
// with the software renderer at 1280x720.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/Boot.h"
#include "app/RunSession.h"
#include "bench/BenchLevels.h"
#include "engine/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDrawList.h"
#include "engine/util/Log.h"
#include "level/CarPaint.h"
#include "render/DemoScene.h"
#include "render/OffscreenRenderer.h"
#include "render/SceneCollector.h"

namespace {

constexpr int kExtraBoxes = 1925;  // plus the demo's own objects: about 2,000 renderers

render::DemoScene BuildLongRoad(engine::Engine& engine) {
  render::DemoSceneOptions options;
  options.extraBoxes = kExtraBoxes;
  options.roadLength = 2400.0f;  // about three minutes of driving
  render::DemoScene scene = render::DemoScene::Build(options);
  engine.Frame(0.0f);
  return scene;
}

// Arg: the camera's far plane (400 culls most of the road, 5000 keeps everything).
void BM_PrepareFrame(benchmark::State& state) {
  engine::Engine engine;
  render::DemoScene scene = BuildLongRoad(engine);
  scene.camera->SetFarClipPlane(static_cast<float>(state.range(0)));
  render::SceneCollector collector;
  render::DrawList list;
  float distance = 6.0f;
  for (auto _ : state) {
    scene.PlaceCar(distance);
    distance = distance > 2000.0f ? 6.0f : distance + 0.5f;
    collector.Collect(*scene.camera, 16.0f / 9.0f, list);
    benchmark::DoNotOptimize(list.opaque.data());
  }
  state.counters["renderers"] = list.visited;
  state.counters["drawn"] = static_cast<double>(list.opaque.size() + list.blended.size());
  state.counters["culled"] = list.culled;
}
BENCHMARK(BM_PrepareFrame)->Arg(400)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Whole frames (collect, draw, bloom, 2D text) at 1280x720 into an offscreen
// target. Args: multisampling samples, bloom on (1) or off (0).
void BM_OffscreenFrame(benchmark::State& state) {
  engine::Engine engine;
  std::string error;
  auto offscreen = render::OffscreenRenderer::Create(1280, 720, static_cast<int>(state.range(0)), &error);
  if (!offscreen) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  offscreen->renderer().SetBloomStrength(state.range(1) ? 0.8f : 0.0f);
  render::DemoScene scene = BuildLongRoad(engine);
  auto hud = [](render::Draw2D& d, int, int) {
    d.FillRect({24, 20, 300, 64}, {0.06f, 0.05f, 0.12f, 0.55f});
    d.Text("SCORE 12450", {40, 32}, 30, {1.0f, 0.84f, 0.0f, 1.0f}, render::FontFace::Bold);
  };
  offscreen->Draw(nullptr, hud);  // uploads meshes and glyphs once
  offscreen->Finish();
  float distance = 6.0f;
  for (auto _ : state) {
    scene.PlaceCar(distance);
    distance = distance > 2000.0f ? 6.0f : distance + 0.5f;
    offscreen->Draw(nullptr, hud);
    offscreen->Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = offscreen->renderer().stats().drawCalls;
  state.SetLabel(offscreen->window().Describe());
}
BENCHMARK(BM_OffscreenFrame)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

namespace {

// Frame preparation once 30 s of an autoplay run have been driven: the scene
// walk, culling and batching of the road with all its track objects, and the
// HUD's draw list.
void MeasurePreparation(benchmark::State& state, engine::Engine& engine, const std::function<void()>& beforeFrame) {
  for (int frame = 0; frame < 30 * 60; ++frame) {
    beforeFrame();
    engine.Frame(1.0f / 60.0f);
  }
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    state.SkipWithError("no camera");
    return;
  }
  render::SceneCollector collector;
  render::DrawList list;
  size_t uiItems = 0;
  for (auto _ : state) {
    collector.Collect(*camera, 16.0f / 9.0f, list);
    auto ui = engine::UIDrawList::Collect();
    uiItems = ui.size();
    benchmark::DoNotOptimize(list.opaque.data());
    benchmark::DoNotOptimize(ui.data());
  }
  state.counters["renderers"] = list.visited;
  state.counters["drawn"] = static_cast<double>(list.opaque.size() + list.blended.size());
  state.counters["ui"] = static_cast<double>(uiItems);
}

// The game scene of the longest built-in song (130 s).
void BM_PrepareGameFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("tempodash-bench-render-" + std::to_string(::getpid()));
  tempodash::Boot::Configure(data.string());
  {
    engine::Engine engine;
    engine::Screen::SetSize(1280, 720);
    tempodash::RunSession session;
    tempodash::RunSession::Options options;
    options.song = "NeonSkyline";
    options.driver = tempodash::RunSession::Driver::Autoplay;
    std::string error;
    if (!session.Start(options, nullptr, error)) state.SkipWithError(error.c_str());
    else MeasurePreparation(state, engine, [&] { session.BeforeFrame(); });
    engine::PlayerPrefs::Close();
  }
  std::error_code ec;
  fs::remove_all(data, ec);
}
BENCHMARK(BM_PrepareGameFrame)->Unit(benchmark::kMicrosecond);

// The game scene of a generated three-minute level (1,500 notes, stars,
// obstacles and moving obstacles on 300 rows of road, pipes and jumps).
void BM_PrepareGameFrameThreeMinutes(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const tempodash::bench::Level level = tempodash::bench::MakeLevel(300, 1500);
  engine::Engine engine;
  engine::Screen::SetSize(1280, 720);
  tempodash::CarPaint::SetCarSource([] { return 1; });
  tempodash::CarPaint::SetPaintStep([](engine::GameObject&, int) {});
  tempodash::bench::StartRun(engine, level, true);
  MeasurePreparation(state, engine, [] {});
}
BENCHMARK(BM_PrepareGameFrameThreeMinutes)->Unit(benchmark::kMicrosecond);

}  // namespace
