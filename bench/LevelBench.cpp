// GameManager::InitData on generated levels: a three-minute song (about 1,500
// notes on 300 terrain rows) and a stress level (20,000 notes, 5,000 rows).
// Goals: under 2 ms and under 40 ms, and linear growth in the rows.
//
// Each sample runs in a fresh process forked from the benchmark before it has
// built any game: one set-up to warm the process, then the timed one, so no
// sample inherits the heap that earlier engines left behind and the rows stay
// the same over repetitions.
//
// Goal_SceneTeardown: unloading a game scene before its first physics step
// (the level set up, then the engine torn down), at 5,000, 10,000 and 20,000
// notes; the figure is the growth exponent of the teardown time from 5,000 to
// 20,000 notes (1 is linear, 2 quadratic).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

#include "bench/BenchLevels.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/CarPaint.h"
#include "level/GameManager.h"
#include "level/GameSceneContent.h"
#include "level/NoteType.h"
#include "level/TerrainType.h"

namespace {

using tempodash::GameManager;
using tempodash::bench::Level;
using tempodash::bench::MakeLevel;
using Clock = std::chrono::steady_clock;

// Runs `sample` in a forked child and returns the seconds it reports, or < 0 when the child failed.
double InFreshProcess(const std::function<double()>& sample) {
  int fds[2];
  if (::pipe(fds) != 0) return -1.0;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const double seconds = sample();
    const bool written = ::write(fds[1], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
    ::_exit(written ? 0 : 1);
  }
  ::close(fds[1]);
  double seconds = -1.0;
  if (pid < 0 || ::read(fds[0], &seconds, sizeof seconds) != static_cast<ssize_t>(sizeof seconds)) seconds = -1.0;
  ::close(fds[0]);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void Prepare() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  // Car 1 in its factory paint: the benchmark never touches a player record.
  tempodash::CarPaint::SetCarSource([] { return 1; });
  tempodash::CarPaint::SetPaintStep([](engine::GameObject&, int) {});
}

// One set-up in a freshly loaded game scene; the seconds InitData took, and
// in `teardown` those the engine took to unload it (before any step).
double SetUpOnce(const Level& level, double* teardown = nullptr) {
  auto engine = std::make_unique<engine::Engine>();
  engine::Random::InitState(1);
  GameManager* game = tempodash::GameSceneContent::CreateGameManager();
  game->SetTheme(0);
  game->loadLevelFiles = false;
  game->TerrainDataList = level.rows;
  game->NoteDataList = level.notes;
  game->CurrentSong.SetEndTime(level.endTime);
  const auto start = Clock::now();
  const bool ok = game->InitData();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const auto down = Clock::now();
  engine.reset();
  if (teardown) *teardown = std::chrono::duration<double>(Clock::now() - down).count();
  return ok ? seconds : -1.0;
}

void InitData(benchmark::State& state) {
  Prepare();
  const Level level = MakeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const double seconds = InFreshProcess([&] {
      SetUpOnce(level);  // warms the process: templates, themes, first allocations
      return SetUpOnce(level);
    });
    if (seconds < 0.0) {
      state.SkipWithError("set-up refused");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
  state.counters["notes"] = static_cast<double>(state.range(1));
}

void Goal_SceneTeardown(benchmark::State& state) {
  Prepare();
  const int notes[3] = {5000, 10000, 20000};
  double ms[3] = {0, 0, 0};
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      const Level level = MakeLevel(notes[i] / 4, notes[i]);
      double best = 1e9;
      for (int k = 0; k < 3; ++k) {
        const double seconds = InFreshProcess([&] {
          SetUpOnce(level);
          double down = 0.0;
          SetUpOnce(level, &down);
          return down;
        });
        if (seconds < 0.0) {
          state.SkipWithError("set-up refused");
          return;
        }
        best = std::min(best, seconds * 1000.0);
      }
      ms[i] = best;
    }
  }
  const double exponent = ms[0] > 0.0 ? std::log(ms[2] / ms[0]) / std::log(4.0) : 0.0;
  state.SetLabel("scene teardown before the first step, growth exponent 5k->20k notes, <= 1.5");
  state.counters["figure"] = exponent;
  state.counters["target"] = 1.5;
  state.counters["met"] = exponent <= 1.5 ? 1 : 0;
  state.counters["ms_5k"] = ms[0];
  state.counters["ms_10k"] = ms[1];
  state.counters["ms_20k"] = ms[2];
}

}  // namespace

// The three-minute level, ten times it, the stress level, and a row sweep for the growth check.
BENCHMARK(InitData)
    ->Args({300, 1500})
    ->Args({3000, 15000})
    ->Args({5000, 20000})
    ->Args({500, 0})
    ->Args({1000, 0})
    ->Args({2000, 0})
    ->Args({5000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Goal_SceneTeardown)->Iterations(1)->Unit(benchmark::kMillisecond);
