// The autoplay bot over a whole level, as `--autoplay` and the content tool's
// `check` run it: the game scene, the level read from its two documents, and
// the bot's drag before every 60 fps frame until the finish. The bot's look
// at the notes ahead must not grow with the level: a level twice as long may
// cost at most 2.2 times as much. Measured on about 10, 20 and 40 minutes of
// a built-in song's level played round after round.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/Boot.h"
#include "app/RunSession.h"
#include "core/JsonText.h"
#include "engine/Engine.h"
#include "engine/io/Resources.h"
#include "engine/util/Log.h"
#include "level/GameManager.h"
#include "level/NoteType.h"
#include "tests/support/LongLevel.h"

namespace {

using tempodash::GameManager;
using tempodash::Json;
using tempodash::RunSession;

struct Played {
  double ms = 0.0;
  bool won = false;
  int misses = 0;
  std::string error;
};

Played Play(const tempodash::test::LongLevel& level) {
  auto engine = std::make_unique<engine::Engine>();
  const auto start = std::chrono::steady_clock::now();
  RunSession session;
  const RunSession::Options options = level.AutoplayOptions("bench");
  Played played;
  if (!session.Start(options, nullptr, played.error)) return played;
  const double limit = level.endMs / 1000.0 * 3.0 + 60.0;
  for (double t = 0.0; t < limit && !session.Finished(); t += 1.0 / 60.0) {
    session.BeforeFrame();
    engine->Frame(1.0f / 60.0f);
  }
  session.ReleaseFinger();
  played.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  played.won = session.game().gameState == GameManager::GameState::Win;
  played.misses = session.game().missCount;
  return played;
}

void Goal_AutoplayScaling(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Resources::SetRoot(tempodash::Boot::ResourcesDir());
  using tempodash::test::LongLevel;
  const std::string song = "CoralDrift";
  const int songMs = LongLevel::Repeat(song, 1).endMs;
  if (songMs <= 0) {
    state.SkipWithError("the built-in level could not be read");
    return;
  }
  const int rounds = (10 * 60 * 1000 + songMs - 1) / songMs;  // about ten minutes, then twice and four times that
  const int minutes[] = {10, 20, 40};
  LongLevel levels[3] = {LongLevel::Repeat(song, rounds), LongLevel::Repeat(song, 2 * rounds),
                         LongLevel::Repeat(song, 4 * rounds)};
  double ms[3] = {0, 0, 0};
  std::string failure;
  for (auto _ : state) {
    // The quickest of three runs of each: the machine's other work adds only noise.
    for (int i = 0; i < 3; ++i)
      for (int run = 0; run < 3; ++run) {
        const Played played = Play(levels[i]);
        ms[i] = run == 0 ? played.ms : std::min(ms[i], played.ms);
        if (!played.won || played.misses != 0)
          failure = std::to_string(minutes[i]) + " minutes: " +
                    (played.error.empty() ? std::to_string(played.misses) + " misses, no win" : played.error);
      }
  }
  if (!failure.empty()) state.SkipWithError(("the bot did not win without a miss, " + failure).c_str());
  const double ratio = std::max(ms[1] / ms[0], ms[2] / ms[1]);
  for (int i = 0; i < 3; ++i) state.counters["ms" + std::to_string(minutes[i]) + "min"] = ms[i];
  state.counters["ratio20to10"] = ms[1] / ms[0];
  state.counters["ratio40to20"] = ms[2] / ms[1];
  state.counters["figure"] = ratio;
  state.counters["target"] = 2.2;
  state.counters["met"] = ratio <= 2.2 ? 1 : 0;
  state.SetLabel("autoplay of a level twice as long, x the cost, <= 2.2");
}

}  // namespace

BENCHMARK(Goal_AutoplayScaling)->Unit(benchmark::kMillisecond)->Iterations(1);
