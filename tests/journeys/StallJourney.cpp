// A song played in the window on a loaded machine, with no sound device: the
// silent clock and frames stalled for a fifth to half a second now and then
// (a half-second one reaches the game capped at a third). Each turn of the
// window's loop is given to the game as the window gives it, and the bot
// must still win without a miss, the music pulled into step at most once
// for a stall and never back again.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "app/RunSession.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "level/GameManager.h"
#include "render/AppLoop.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {
namespace {

TEST(StallJourney, StalledFramesCostNoNoteAndNeverPullTheMusicBack) {
  GameHost host;
  RunSession session;
  RunSession::Options options;
  options.song = "CoralDrift";
  options.driver = RunSession::Driver::Autoplay;
  options.drawn = false;
  std::string error;
  ASSERT_TRUE(session.Start(options, nullptr, error)) << error;
  const GameManager& game = session.game();

  const float stalls[] = {0.2f, 0.25f, 0.3f, 1.0f / 3.0f};
  double nextStall = 5.0;
  int stalled = 0, lastStallFrame = -1000, lastPull = 0;
  std::vector<int> pullsAfterStall;
  for (int frame = 0; frame < 60 * 400 && !session.Finished(); ++frame) {
    float turn = 1.0f / 60.0f;
    if (game.music->isPlaying() && game.timeCount > nextStall) {
      // Turns every 3.1 s: over the song they fall on every beat's offset.
      turn = stalls[stalled++ % std::size(stalls)];
      nextStall += 3.1;
      lastStallFrame = frame;
      pullsAfterStall.push_back(0);
    }
    const int steps = render::AppLoop::Steps(turn);
    for (int step = 0; step < steps && !session.Finished(); ++step) {
      const double heard = game.music->time();
      const int corrections = game.musicCorrections;
      session.BeforeFrame();
      host.engine().Frame(turn / static_cast<float>(steps));
      if (game.musicCorrections == corrections) continue;
      // Which way the music was moved: against where its clock alone takes it.
      const int pull = game.music->time() > heard + turn / static_cast<float>(steps) ? 1 : -1;
      EXPECT_NE(pull, -lastPull) << "pulled one way and back at " << game.timeCount << " s";
      lastPull = pull;
      if (frame - lastStallFrame < 30) ++pullsAfterStall.back();
    }
  }
  session.ReleaseFinger();
  ASSERT_GE(stalled, 25);
  EXPECT_EQ(game.gameState, GameManager::GameState::Win);
  EXPECT_EQ(game.missCount, 0);
  EXPECT_EQ(game.Score, game.TotalScore + 150 * game.Star) << "every note and star caught";
  for (size_t i = 0; i < pullsAfterStall.size(); ++i) EXPECT_LE(pullsAfterStall[i], 1) << "stall " << i;
}

}  // namespace
}  // namespace tempodash::test
