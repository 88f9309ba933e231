// What the radial blur costs a frame: whole frames of the demo road (2,000
// renderers, bloom on, 4x multisampling as the window game draws) at
// 1280x720 through the software renderer, without and with the blur. The
// difference between the two rows is the blur's price.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Boot.h"
#include "engine/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "render/DemoScene.h"
#include "render/OffscreenRenderer.h"
#include "render/radialBlur.h"

namespace {

// Arg: the blur installed (1) or not (0).
void BM_FrameWithRadialBlur(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("tempodash-bench-effects-" + std::to_string(::getpid()));
  tempodash::Boot::Configure(data.string());
  {
    engine::Engine engine;
    std::string error;
    auto offscreen = render::OffscreenRenderer::Create(1280, 720, 4, &error);
    if (!offscreen) {
      state.SkipWithError(("no GL context: " + error).c_str());
      return;
    }
    offscreen->renderer().SetBloomStrength(0.8f);
    if (state.range(0) && !render::radialBlur::Install(offscreen->renderer())->mysetitng.RadialBlurMat) {
      state.SkipWithError("the radial blur material is missing");
      return;
    }
    render::DemoSceneOptions options;
    options.extraBoxes = 1925;
    options.roadLength = 2400.0f;
    render::DemoScene scene = render::DemoScene::Build(options);
    engine.Frame(0.0f);
    offscreen->Draw();  // uploads meshes and builds the blur's programs once
    offscreen->Finish();
    float distance = 6.0f;
    for (auto _ : state) {
      scene.PlaceCar(distance);
      distance = distance > 2000.0f ? 6.0f : distance + 0.5f;
      offscreen->Draw();
      offscreen->Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(offscreen->window().Describe());
    engine::PlayerPrefs::Close();
  }
  std::error_code ec;
  fs::remove_all(data, ec);
}
BENCHMARK(BM_FrameWithRadialBlur)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
