// The game program's headless runs, as a player of the command line sees them.
#include <gtest/gtest.h>

#include "core/JsonText.h"
#include "level/GameManager.h"
#include "level/GameSceneContent.h"
#include "level/NoteType.h"
#include "tests/level/HeadlessProgram.h"
#include "tests/support/GameHost.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {

TEST(HeadlessRun, AutoplayWinsWithoutAMiss) {
  TempDir data;
  // Every built-in level; "" is the default, the first song of the list.
  for (const char* song : {"", "CoralDrift", "EmberRush", "GlacierPulse", "SolarTide", "VelvetOrbit", "FirstLight"}) {
    std::vector<std::string> args{"--autoplay"};
    // The empty entry passes no --song at all, so the program itself has to choose the song that
    // the check below expects.
    if (*song) args.insert(args.end(), {"--song", song});
    ProcessResult r = Headless(data, args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Json result = LastLine(r.out);
    EXPECT_EQ(result["song"], *song ? song : "NeonSkyline") << "the first built-in song by default";
    EXPECT_EQ(result["state"], "Win") << song << r.out;
    EXPECT_EQ(result["misses"], 0) << r.out;
    // This is only a lower bound: a score above totalScore passes too.
    EXPECT_GE(result["score"].get<int>(), result["totalScore"].get<int>()) << "every note caught";
    EXPECT_EQ(result["combo"], result["maxCombo"]);
    for (const char* key : {"stars", "coins", "fevers", "simSeconds", "wallSeconds"})
      EXPECT_TRUE(result.contains(key)) << key;
  }
}

TEST(HeadlessRun, IdleEndsAtTheFirstObstacleInTheMiddleLane) {
  TempDir data;
  ProcessResult r = Headless(data, {"--idle", "--song", "CoralDrift"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Json result = LastLine(r.out);
  EXPECT_EQ(result["state"], "Over") << r.out;

  // When the first obstacle of lane 3 comes, counted from the end of the 1.5 s intro.
  GameHost host;
  GameManager* game = GameSceneContent::CreateGameManager();
  ASSERT_TRUE(game->LoadNoteList("CoralDrift"));
  int first = -1;
  // The scan stops at the first match, so the note found is the earliest one only because the
  // level's notes are sorted by time. The type test takes in every NoteType value from Boom to
  // WindMill.
  for (const NoteData& n : game->NoteDataList)
    if (n.Path == 3 && n.Type >= static_cast<int>(NoteType::Boom) && n.Type <= static_cast<int>(NoteType::WindMill)) {
      first = n.Time;
      break;
    }
  // Still -1 if lane 3 has no such obstacle, which would make the comparison below meaningless.
  ASSERT_GE(first, 0);
  // simSeconds includes the intro and note times are in milliseconds. An obstacle at 4200 ms, for
  // example, needs a simSeconds between 5.55 and 5.85.
  EXPECT_NEAR(result["simSeconds"].get<double>() - 1.5, first / 1000.0, 0.15) << r.out;
}

TEST(HeadlessRun, ReviveAnswersEveryCrashAndTheRunGoesOn) {
  TempDir data;
  // The arguments are those of the idle run above plus --revive, so winning instead of ending can
  // only come from that option.
  ProcessResult r = Headless(data, {"--idle", "--revive", "--song", "CoralDrift"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(LastLine(r.out)["state"], "Win") << r.out;
}

TEST(HeadlessRun, RefusesBadArguments) {
  TempDir data;
  EXPECT_EQ(Headless(data, {"--fps", "0"}).exitCode, 2);
  EXPECT_EQ(Headless(data, {"--seed", "x"}).exitCode, 2);
  ProcessResult unknown = Headless(data, {"--no-such-option"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("unknown option \"--no-such-option\""), std::string::npos) << unknown.err;
  // A well-formed name that matches no song need only fail; the exit code 2 is pinned for
  // malformed options alone.
  EXPECT_NE(Headless(data, {"--song", "NoSuchSong"}).exitCode, 0);
}

}  // namespace tempodash::test
