// The autoplay bot steers through drag events, as a finger does. On a loaded
// machine frames come unevenly; the bot must still win every built-in level
// without a miss.
#include <random>

#include <gtest/gtest.h>

#include "app/RunSession.h"
#include "engine/Engine.h"
#include "level/GameManager.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {
namespace {

struct Outcome {
  GameManager::GameState state = GameManager::GameState::Stop;
  int misses = -1, score = 0, totalScore = 0;
};

// A whole autoplay run of `song`, each frame lasting what `frameTime` says.
template <typename FrameTime>
Outcome Autoplay(const std::string& song, FrameTime frameTime) {
  GameHost host;
  RunSession session;
  RunSession::Options options;
  options.song = song;
  options.driver = RunSession::Driver::Autoplay;
  options.drawn = false;
  std::string error;
  Outcome out;
  if (!session.Start(options, nullptr, error)) {
    ADD_FAILURE() << error;
    return out;
  }
  for (double t = 0.0; t < 300.0 && !session.Finished();) {
    const float dt = frameTime();
    session.BeforeFrame();
    host.engine().Frame(dt);
    t += dt;
  }
  session.ReleaseFinger();
  const GameManager& game = session.game();
  return {game.gameState, game.missCount, game.Score, game.TotalScore};
}

TEST(Autoplay, WinsEveryBuiltInLevelWithoutAMissWhenFramesComeUnevenly) {
  struct Case {
    const char* name;
    float shortest, longest;  // frame times, seconds
  };
  // A steady slow machine, and loaded ones whose frames swing from a tenth of
  // the usual to twice it. Longer frames than 1/30 s let the car's box pass
  // a note's between two frames: no finger catches those.
  const Case clocks[] = {{"steady 30 fps", 1.0f / 30.0f, 1.0f / 30.0f},
                         {"jittered 600 to 30 fps", 1.0f / 600.0f, 1.0f / 30.0f},
                         {"jittered 60 to 30 fps", 1.0f / 60.0f, 1.0f / 30.0f}};
  for (const Case& clock : clocks) {
    for (const char* song :
         {"NeonSkyline", "CoralDrift", "EmberRush", "GlacierPulse", "SolarTide", "VelvetOrbit", "FirstLight"}) {
      SCOPED_TRACE(std::string(clock.name) + " " + song);
      std::mt19937 rng(11);
      std::uniform_real_distribution<float> jitter(clock.shortest, clock.longest);
      Outcome out = Autoplay(song, [&] { return jitter(rng); });
      EXPECT_EQ(out.state, GameManager::GameState::Win);
      EXPECT_EQ(out.misses, 0);
      EXPECT_GE(out.score, out.totalScore) << "every note caught";
    }
  }
}

}  // namespace
}  // namespace tempodash::test
