/*
 * Plays a level without drawing it, with the autoplay driver at a fixed 60 steps a second, and
 * reports whether it was won without a miss, plus the times of misses and of a crash. The run
 * borrows process-wide state: Play swaps in a temporary data folder and its own log sink, and
 * small guard objects put the old ones back on every return. They are declared before the session,
 * so the session is destroyed while its engine, sink and folder still stand.
 */
#include "tools/levelgen/AutoplayCheck.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/HeadlessRun.h"
#include "app/RunSession.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/util/Log.h"
#include "level/GameManager.h"

namespace tempodash::tools::levelgen {

namespace {

// The run's record goes to a folder of its own; the player's data folder is
// given back afterwards (an import checks its level inside the game).
struct ScratchData {
  std::filesystem::path folder;
  std::string previous;
  ScratchData() : previous(engine::Application::persistentDataPath()) {
    static std::atomic<int> serial{0};
    // The process id keeps programs running side by side apart, and the counter does the same for
    // checks within one process.
    folder = std::filesystem::temp_directory_path() /
             ("tempodash-check-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // The preferences are closed before the path changes, so that an open store does not carry
    // over from one folder to the other; the destructor keeps the same order.
    engine::PlayerPrefs::Close();
    engine::Application::SetPersistentDataPath(folder);
  }
  ~ScratchData() {
    engine::PlayerPrefs::Close();
    std::error_code ec;
    // The error_code form does not throw on a failed delete, which matters in a destructor, and
    // the old path is restored either way.
    std::filesystem::remove_all(folder, ec);
    engine::Application::SetPersistentDataPath(previous);
  }
};

}  // namespace

AutoplayVerdict AutoplayCheck::Play(const Json& notes, const Json& terrain, int endMs, uint64_t seed,
                                    std::ostream* log) {
  AutoplayVerdict verdict;
  ScratchData scratch;
  engine::Resources::SetRoot(Settings::Get().resourcesDir);
  std::unique_ptr<engine::Engine> ownEngine;
  // Inside the game the running engine is used and left alone; only an engine made here is
  // destroyed at the end.
  if (!engine::Engine::Instance()) ownEngine = std::make_unique<engine::Engine>();
  auto previous = engine::Log::SetSink([log](engine::LogLevel, std::string_view line) {
    if (log) *log << line << "\n";
  });
  struct Restore {
    engine::Log::Sink sink;
    ~Restore() { engine::Log::SetSink(sink); }
  } restore{previous};

  RunSession session;
  RunSession::Options run;
  run.song = "check";
  run.driver = RunSession::Driver::Autoplay;
  run.seed = seed;
  run.notes = &notes;
  run.terrain = &terrain;
  run.endMs = endMs;
  run.drawn = false;
  // On failure `started` is not set and the reason is in verdict.error, which tells a level that
  // could not be loaded from one that was lost.
  if (!session.Start(run, nullptr, verdict.error)) return verdict;
  verdict.started = true;
  GameManager& game = session.game();
  const float dt = 1.0f / 60.0f;
  // Bounds a run that does not finish, in simulated seconds: an endMs of 20000 allows 20 * 3 + 60
  // = 120 s, about 7200 frames.
  const double limit = endMs / 1000.0 * 3.0 + 60.0;
  double t = 0.0;
  int misses = game.missCount;
  while (t < limit && !session.Finished()) {
    session.BeforeFrame();
    engine::Engine::Instance()->Frame(dt);
    t += dt;
    // A miss is counted as the clock passes the note, the note being the one just checked.
    for (; misses < game.missCount; ++misses) {
      // triggerIndex is already one past the missed note. If that gives no valid index, the game
      // clock in milliseconds is recorded instead.
      const int index = game.triggerIndex - 1;
      verdict.missMs.push_back(index >= 0 && static_cast<size_t>(index) < game.NoteDataList.size()
                                   ? game.NoteDataList[static_cast<size_t>(index)].Time
                                   : static_cast<int>(std::lround(game.timeCount * 1000.0)));
    }
    // Only the first frame seen in the Over state sets the time; later frames leave it alone.
    if (verdict.crashMs < 0 && game.gameState == GameManager::GameState::Over)
      verdict.crashMs = static_cast<int>(std::lround(game.timeCount * 1000.0));
  }
  session.ReleaseFinger();
  HeadlessRun::Result result = HeadlessRun::Collect(session);
  result.simSeconds = t;
  // Both tests are needed, as a run can reach the win state with notes missed.
  verdict.winnable = result.state == "Win" && result.misses == 0;
  verdict.result = JsonText::Parse(result.ToJson());
  verdict.result["winnable"] = verdict.winnable;
  return verdict;
}

}  // namespace tempodash::tools::levelgen
