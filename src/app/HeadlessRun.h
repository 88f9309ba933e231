#pragma once
// A whole run of one song without a window: the game scene is built, the song
// is raised with a silent clip of its length, the first drag starts the run,
// and frames are stepped with a fixed clock until the run is won, or crashed
// and not revived. The optional bot steers only through drag events on the
// game view's drag surface, as a player's finger does.
#include <cstdint>
#include <optional>
#include <string>

#include "app/RunSession.h"

namespace tempodash {

class GameManager;

class HeadlessRun {
 public:
  using Driver = RunSession::Driver;
  struct Options {
    std::string song;  // empty: the first built-in song
    Driver driver = Driver::Idle;
    bool revive = false;
    uint64_t seed = 1;
    int fps = 60;
    // Practice: start at this song time (negative: the song's start) and play
    // at this rate (0: not asked for, the song's own pace).
    double from = -1.0;
    float rate = 0.0f;
    // The level played (normal when not asked for).
    std::optional<LevelDifficulty> difficulty;
  };
  struct Result {
    bool ok = false;
    std::string error;
    std::string song;
    std::string state;  // "Win" or "Over"
    int score = 0, totalScore = 0, combo = 0, maxCombo = 0, stars = 0, coins = 0, misses = 0, fevers = 0;
    int frames = 0;
    double simSeconds = 0.0, wallSeconds = 0.0;
    // Printed only for a practice run that asked for them.
    std::optional<double> from;
    std::optional<double> rate;
    // Printed only when the run asked for a difficulty.
    std::optional<std::string> difficulty;
    std::string ToJson() const;
  };

  // Needs a running engine with the silent audio back end; builds the game
  // scene into its active scene.
  static Result Run(const Options& options);
  // The outcome of a session's run so far.
  static Result Collect(const RunSession& session);
  // The same for any run, by its controller (a run the loading screen started).
  static Result Collect(const GameManager& game);
};

}  // namespace tempodash
