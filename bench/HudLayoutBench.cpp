// The run's HUD layout, one frame's pass as the canvas runs it after every
// Update: the whole HUD of a running song (score, bars, stars, effects, pause
// button, battle strip), laid out while nothing moves (most frames), while one
// effect is moved by a tween (a combo pop), and after the screen changed size
// (a window resize: every rectangle is placed again). The HUD's texts are
// measured as the renderer reads them each frame: their wrapped lines, kept by
// each text, against wrapping them again every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchLevels.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "level/GameSceneContent.h"

namespace {

using tempodash::bench::Level;

enum class Motion { Still, OneTween, Resize };

// Two seconds into a generated song, with its HUD built and laid out.
std::unique_ptr<engine::Engine> RunningSong() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  tempodash::GameSceneContent::Themes();
  tempodash::GameSceneContent::Cars();
  const Level level = tempodash::bench::MakeLevel(300, 1500);
  engine::Screen::SetSize(1280, 720);
  auto engine = std::make_unique<engine::Engine>();
  tempodash::bench::StartRun(*engine, level);
  for (int i = 0; i < 120; ++i) engine->Frame(1.0f / 60.0f);
  return engine;
}

int CountRects(engine::GameObject* o) {
  int n = engine::RectTransform::Of(o) ? 1 : 0;
  for (size_t i = 0; i < o->childCount(); ++i) n += CountRects(o->GetChild(i));
  return n;
}

void HudLayout(benchmark::State& state, Motion motion) {
  auto engine = RunningSong();
  engine::GameObject* hud = engine::GameObject::Find("GameCanvas");
  if (!hud) {
    state.SkipWithError("no HUD canvas");
    return;
  }
  auto* canvas = hud->GetComponent<engine::Canvas>();
  engine::GameObject* effect = hud->FindChild("comboEffect");
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    if (motion == Motion::OneTween && effect)
      effect->transform().SetLocalPosition({0.0f, 300.0f + static_cast<float>(frame % 40), 0.0f});
    if (motion == Motion::Resize) engine::Screen::SetSize(frame % 2 ? 1280 : 720, frame % 2 ? 720 : 1600);
    canvas->UpdateLayout();
    benchmark::ClobberMemory();
  }
  engine::Screen::SetSize(1280, 720);
  state.counters["rects"] = CountRects(hud);
}

void HudTextLines(benchmark::State& state, bool kept) {
  auto engine = RunningSong();
  engine::GameObject* hud = engine::GameObject::Find("GameCanvas");
  if (!hud) {
    state.SkipWithError("no HUD canvas");
    return;
  }
  const std::vector<engine::Text*> texts = hud->GetComponentsInChildren<engine::Text>(true);
  size_t lines = 0;
  for (auto _ : state) {
    for (const engine::Text* text : texts) {
      if (kept) {
        lines += text->Lines().size();
      } else {
        const float width = text->horizontalOverflow() == engine::Text::HorizontalWrap::Wrap
                                ? text->rectTransform()->rect().width
                                : 0.0f;
        lines += text->font().Wrap(text->text(), width).size();
      }
    }
    benchmark::DoNotOptimize(lines);
  }
  state.counters["texts"] = static_cast<double>(texts.size());
}

}  // namespace

BENCHMARK_CAPTURE(HudTextLines, wrappedEveryFrame, false)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(HudTextLines, kept, true)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(HudLayout, still, Motion::Still)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(HudLayout, oneTween, Motion::OneTween)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(HudLayout, resize, Motion::Resize)->Unit(benchmark::kNanosecond);
