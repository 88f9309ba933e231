// A whole three-minute run, headless at 60 frames per second: the car on its
// road follower through open road, pipes and jumps (piece hand-overs with
// their tweens), catches found by the trigger grid, the chase camera, fever,
// and the HUD texts and bars. Goal: at least 2,000 times faster than real
// time (under 90 ms for 180 s), with memory that does not grow with frames.
// The run is measured with its two robot rivals (as every normal run drives)
// and without them, which shows what the robots cost; the robots' positions
// half-way through the song are reported, so a faster robot that drives
// differently shows at once.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchLevels.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/CarPaint.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/GameSceneContent.h"
#include "level/NoteType.h"
#include "level/RobotControler.h"
#include "level/RunPanels.h"
#include "level/TerrainType.h"

namespace {

using tempodash::GameManager;
using tempodash::NoteType;
using tempodash::bench::Level;

// 180 s: runs of open road broken by pipes and jumps; a note or star in the
// middle lane every 0.3 s and obstacles on the outer lanes, so the car that
// stays in the middle drives the whole song and catches everything.
Level MakeRun() {
  Level level;
  std::mt19937 rng(42);
  const int kinds[] = {1, 2, 1, 3, 1, 4, 1, 5};
  const int rowCount = 300;
  int row = 0, run = 0;
  while (row < rowCount) {
    int kind = kinds[run++ % 8];
    int length = kind == 3 ? 3 : 8 + static_cast<int>(rng() % 8);
    for (int i = 0; i < length && row < rowCount; ++i, ++row) {
      tempodash::TerrainData r;
      r.Time = row * 600;
      r.Type = kind;
      r.Z = 1.0f;
      r.X = kind == 1 ? static_cast<float>(static_cast<int>(rng() % 3) - 1) * 0.5f : 0.0f;
      level.rows.push_back(r);
    }
  }
  level.endTime = 180000;
  for (int t = 1000; t < level.endTime - 1000; t += 300) {
    tempodash::NoteData n;
    n.Time = t;
    n.Path = 3;
    n.Type = static_cast<int>((t / 300) % 15 == 0 ? NoteType::Star : NoteType::Normal);
    level.notes.push_back(n);
    if ((t / 300) % 4 == 0) {
      tempodash::NoteData o = n;
      o.Path = (t / 300) % 8 == 0 ? 1 : 5;
      o.Type = static_cast<int>(NoteType::Obstacle);
      level.notes.push_back(o);
    }
  }
  return level;
}

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void WholeRun(benchmark::State& state) {
  const bool robots = state.range(0) != 0;
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const Level level = MakeRun();
  tempodash::GameSceneContent::Themes();
  tempodash::GameSceneContent::Cars();
  tempodash::CarPaint::SetCarSource([] { return 1; });
  tempodash::CarPaint::SetPaintStep([](engine::GameObject&, int) {});
  const float dt = 1.0f / 60.0f;
  long frames = 0, growth = 0, caught = 0;
  std::vector<double> robotProgress;
  bool won = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    GameManager* game = tempodash::bench::StartRun(*engine, level);
    state.ResumeTiming();
    long n = 0, rssAfterWarmUp = 0;
    while (game->gameState != GameManager::GameState::Win && game->gameState != GameManager::GameState::Over &&
           n < 60 * 200) {
      engine->Frame(dt);
      ++n;
      if (!robots && n == 12) {  // the robots arrive 0.1 s into the run
        state.PauseTiming();
        while (game->robotVector->childCount() > 0)
          engine::GameObject::DestroyImmediate(game->robotVector->GetChild(0));
        state.ResumeTiming();
      }
      if (n == 60 * 30) {
        state.PauseTiming();
        rssAfterWarmUp = ResidentKiB();
        state.ResumeTiming();
      }
      if (n == 60 * 90) {
        state.PauseTiming();
        robotProgress.clear();
        for (size_t i = 0; i < game->robotVector->childCount(); ++i)
          if (auto* robot = game->robotVector->GetChild(i)->GetComponent<tempodash::RobotControler>())
            robotProgress.push_back(robot->Progress());
        state.ResumeTiming();
      }
    }
    state.PauseTiming();
    won = won && game->gameState == GameManager::GameState::Win;
    growth = ResidentKiB() - rssAfterWarmUp;
    frames = n;
    caught = game->Score / 150;
    engine.reset();
    state.ResumeTiming();
  }
  if (!won) state.SkipWithError("the run did not reach the finish");
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["simSeconds"] = static_cast<double>(frames) / 60.0;
  // Seconds of work per frame of the run.
  state.counters["perFrame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["rssGrowthKiB_after30s"] = static_cast<double>(growth);
  state.counters["caught"] = static_cast<double>(caught);
  for (size_t i = 0; i < robotProgress.size(); ++i)
    state.counters["robot" + std::to_string(i + 1) + "Progress"] = robotProgress[i];
  state.counters["pickups"] =
      static_cast<double>(std::count_if(level.notes.begin(), level.notes.end(), [](const auto& n) {
        return n.Type == static_cast<int>(NoteType::Normal) || n.Type == static_cast<int>(NoteType::Star);
      }));
}

}  // namespace

BENCHMARK(WholeRun)->ArgName("robots")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);
