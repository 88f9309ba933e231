/*
 * Plays one song through at a fixed time step and reports how it went. Run arms practice if asked,
 * starts a RunSession, then alternates the session's BeforeFrame with an engine frame until the
 * session finishes or a time limit passes. Collect reads the counters off the game's controller,
 * and Run adds the timings and the requested options that ToJson prints.
 */
#include "app/HeadlessRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/JsonText.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "level/GameManager.h"
#include "level/Practice.h"

namespace tempodash {

std::string HeadlessRun::Result::ToJson() const {
  Json j;
  j["song"] = song;
  j["state"] = state;
  j["score"] = score;
  j["totalScore"] = totalScore;
  j["combo"] = combo;
  j["maxCombo"] = maxCombo;
  j["stars"] = stars;
  j["coins"] = coins;
  j["misses"] = misses;
  j["fevers"] = fevers;
  // Rounding hides the digits that adding up `dt` leaves behind: 12.34567 is printed as 12.346.
  j["simSeconds"] = std::round(simSeconds * 1000.0) / 1000.0;
  j["wallSeconds"] = std::round(wallSeconds * 10000.0) / 10000.0;
  if (from) j["from"] = *from;
  if (rate) j["rate"] = *rate;
  if (difficulty) j["difficulty"] = *difficulty;
  return j.dump();
}

HeadlessRun::Result HeadlessRun::Collect(const RunSession& session) {
  Result result = Collect(session.game());
  result.song = session.song().SongName();
  return result;
}

HeadlessRun::Result HeadlessRun::Collect(const GameManager& game) {
  Result result;
  result.ok = true;
  result.song = game.CurrentSong.SongName();
  // Everything but a win reads "Over", including a run that the time limit cut short.
  result.state = game.gameState == GameManager::GameState::Win ? "Win" : "Over";
  result.score = game.Score;
  result.totalScore = game.TotalScore;
  result.combo = game.Combo;
  result.maxCombo = game.maxCombo;
  result.stars = game.Star;
  result.coins = game.ExtraCoinNum;
  result.misses = game.missCount;
  result.fevers = game.feverCount;
  return result;
}

HeadlessRun::Result HeadlessRun::Run(const Options& options) {
  Result result;
  const auto wallStart = std::chrono::steady_clock::now();
  engine::Engine& engine = *engine::Engine::Instance();
  RunSession session;
  RunSession::Options run;
  run.song = options.song;
  run.driver = options.driver;
  run.revive = options.revive ? RunSession::ReviveAnswer::Revive : RunSession::ReviveAnswer::GiveUp;
  run.seed = options.seed;
  run.drawn = false;
  run.difficulty = options.difficulty.value_or(LevelDifficulty::Normal);
  // Either option alone makes a practice run: a rate of 0.5 with no `from` starts at 0 seconds,
  // and a `from` of 0 counts as asked for.
  const bool practice = options.from >= 0.0 || options.rate > 0.0f;
  if (practice) Practice::Arm({true, std::max(options.from, 0.0), options.rate > 0.0f ? options.rate : 1.0f, ""});
  if (!session.Start(run, nullptr, result.error)) return result;
  // `from` is in seconds and EndTime in milliseconds: 200 becomes 200000 and is refused for a song
  // ending at 180000. The default of -1 always passes.
  if (options.from * 1000.0 >= session.song().EndTime()) {
    result.error = "--from " + Json(options.from).dump() + " is past the end of \"" + session.song().SongName() +
                   "\" (" + Json(session.song().EndTime() / 1000.0).dump() + " s)";
    return result;
  }

  const float dt = 1.0f / static_cast<float>(options.fps > 0 ? options.fps : 1);
  // Ends a run that never finishes. A song of 120 s gets 120 * 3 + 60 = 420 simulated seconds, and
  // 840 at rate 0.5.
  const double limit = (session.song().EndTime() / 1000.0 * 3.0 + 60.0) / (options.rate > 0.0f ? options.rate : 1.0f);
  int frames = 0;
  double simSeconds = 0.0;
  // Nobody sees the HUD nor touches it: its layout waits for whoever reads it.
  struct LayoutOnDemand {
    // Tied to scope so that the layout is switched back on however Run is left.
    LayoutOnDemand() { engine::Canvas::SetLayoutEachFrame(false); }
    ~LayoutOnDemand() { engine::Canvas::SetLayoutEachFrame(true); }
  } layoutOnDemand;
  while (simSeconds < limit) {
    session.BeforeFrame();
    engine.Frame(dt);
    ++frames;
    simSeconds += dt;
    if (session.Finished()) break;
  }
  session.ReleaseFinger();
  // Collect returns a fresh Result that replaces the whole of `result`, so the fields below must
  // be set after it.
  result = Collect(session);
  result.frames = frames;
  result.simSeconds = simSeconds;
  if (options.from >= 0.0) result.from = options.from;
  // As given: the float the clock runs at would print as 0.699999988...
  if (options.difficulty) result.difficulty = LevelRecordKey::Name(*options.difficulty);
  if (options.rate > 0.0f) result.rate = std::round(options.rate * 1000.0) / 1000.0;
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return result;
}

}  // namespace tempodash
