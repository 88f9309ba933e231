// GameManager::InitData on generated levels: a three-minute song (about 1,500
// notes on 300 terrain rows) and a stress level (20,000 notes, 5,000 rows).
// Goals: under 2 ms and under 40 ms, and linear growth in the rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/CarPaint.h"
#include "level/GameManager.h"
#include "level/GameSceneContent.h"
#include "level/NoteType.h"
#include "level/TerrainType.h"
#include "bench/BenchLevels.h"

namespace {

using tempodash::GameManager;
using tempodash::bench::Level;
using tempodash::bench::MakeLevel;

void InitData(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const Level level = MakeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  tempodash::GameSceneContent::Themes();
  tempodash::GameSceneContent::Cars();
  // Car 1 in its factory paint: the benchmark never touches a player record.
  tempodash::CarPaint::SetCarSource([] { return 1; });
  tempodash::CarPaint::SetPaintStep([](engine::GameObject&, int) {});
  for (auto _ : state) {
    state.PauseTiming();
    // Every run is set up in a freshly loaded game scene.
    auto engine = std::make_unique<engine::Engine>();
    engine::Random::InitState(1);
    GameManager* game = tempodash::GameSceneContent::CreateGameManager();
    game->SetTheme(0);
    game->loadLevelFiles = false;
    game->TerrainDataList = level.rows;
    game->NoteDataList = level.notes;
    game->CurrentSong.SetEndTime(level.endTime);
    state.ResumeTiming();
    bool ok = game->InitData();
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    if (!ok) state.SkipWithError("set-up refused");
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
  state.counters["notes"] = static_cast<double>(state.range(1));
}

}  // namespace

// The three-minute level, ten times it, the stress level, and a row sweep for the growth check.
BENCHMARK(InitData)->Args({300, 1500})->Args({3000, 15000})->Args({5000, 20000})->Args({500, 0})->Args({1000, 0})->Args({2000, 0})->Args({5000, 0})
    ->Unit(benchmark::kMillisecond);
