// A forty-minute level played headless by the autoplay bot, as the content
// tool's level check plays it: the music keeps in step with the car to the
// very end, with nothing to correct, and the bot wins without a miss.
#include <cmath>

#include <gtest/gtest.h>

#include "app/RunSession.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "level/GameManager.h"
#include "tests/support/GameHost.h"
#include "tests/support/LongLevel.h"

namespace tempodash::test {
namespace {

TEST(LongLevelJourney, FortyMinutesStayInStepToTheEnd) {
  GameHost host;
  const int songMs = LongLevel::Repeat("CoralDrift", 1).endMs;
  ASSERT_GT(songMs, 0);
  const LongLevel level = LongLevel::Repeat("CoralDrift", (40 * 60 * 1000 + songMs - 1) / songMs);
  ASSERT_GE(level.endMs, 40 * 60 * 1000);

  RunSession session;
  const RunSession::Options options = level.AutoplayOptions("long");
  std::string error;
  ASSERT_TRUE(session.Start(options, nullptr, error)) << error;
  const GameManager& game = session.game();
  const double songSeconds = level.endMs / 1000.0;

  // Thirty frames a second: the bot and the catches hold at that rate, and the
  // forty minutes take half the frames.
  double heard = 0.0, roadThen = 0.0, worstGap = 0.0;
  for (int frame = 0; frame < 40 * 60 * 30 * 2 && !session.Finished(); ++frame) {
    session.BeforeFrame();
    host.engine().Frame(1.0f / 30.0f);
    if (!game.music->isPlaying() || !game.volumeController->IsPlaying()) continue;
    heard = game.music->time();
    roadThen = game.GetVolumeControllerPosition() * songSeconds;
    worstGap = std::max({worstGap, std::fabs(roadThen - heard), std::fabs(game.timeCount - heard)});
  }
  session.ReleaseFinger();
  EXPECT_EQ(game.gameState, GameManager::GameState::Win);
  EXPECT_EQ(game.missCount, 0);
  EXPECT_EQ(game.Score, game.TotalScore + 150 * game.Star) << "every note and star caught";
  EXPECT_EQ(game.musicCorrections, 0) << "the music never had to be pulled back into step";
  EXPECT_LT(worstGap, 0.1);
  EXPECT_GT(heard, songSeconds - 0.1) << "the music played to its end";
  EXPECT_NEAR(roadThen, heard, 0.1) << "with the car at the end of the road";
}

}  // namespace
}  // namespace tempodash::test
