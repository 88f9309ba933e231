// Practice runs: sections read from a level's terrain, and the game program
// started into a song's section, as the command line runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonText.h"
#include "level/GameManager.h"
#include "level/GameSceneContent.h"
#include "level/Practice.h"
#include "tests/level/HeadlessProgram.h"
#include "tests/support/GameHost.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {

namespace {

const char* const kSongs[] = {"CoralDrift",  "EmberRush", "FirstLight", "GlacierPulse",
                              "NeonSkyline", "SolarTide", "VelvetOrbit"};

// Only time and type are set, as the tests of sections need no shape for the road.
TerrainData Row(int ms, int type) {
  TerrainData row;
  row.Time = ms;
  row.Type = type;
  return row;
}

// The sections of a built-in song, read as the song list's practice panel reads them.
std::vector<Practice::Section> SectionsOf(const std::string& song) {
  // The host must exist before the game manager is created and stay until the sections have been
  // worked out. Failed loads are only recorded here, so the caller still gets a list and has to
  // check its size.
  GameHost host;
  GameManager* game = GameSceneContent::CreateGameManager();
  EXPECT_TRUE(game->LoadTerrainData(song));
  EXPECT_TRUE(game->LoadNoteList(song));
  int end = 0;
  // The time of the last record of any type stands for the song's end, in milliseconds. Taking the
  // maximum makes this independent of the list's order.
  for (const NoteData& n : game->NoteDataList) end = std::max(end, n.Time);
  return Practice::Sections(game->TerrainDataList, end);
}

}  // namespace

TEST(PracticeSections, PiecesGroupIntoSectionsOfSeveralSeconds) {
  // Pieces start at 0, 3, 9, 20, 25 and 31 s; the song lasts 36 s.
  const std::vector<TerrainData> terrain{Row(0, 1),     Row(1000, 1),  Row(3000, 2), Row(9000, 1),
                                         Row(20000, 3), Row(25000, 1), Row(31000, 2)};
  std::vector<Practice::Section> sections = Practice::Sections(terrain, 36000);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].name, "0:00");
  EXPECT_DOUBLE_EQ(sections[1].start, 9.0) << "3 s is too close to the start";
  EXPECT_DOUBLE_EQ(sections[2].start, 20.0) << "25 s is too close to 20 s, 31 s to the song's end";
  EXPECT_EQ(sections[2].name, "0:20");
  // Seconds are cut off, not rounded: 92.7 is one minute and 32.7 seconds, and the name says 32.
  EXPECT_EQ(Practice::TimeName(92.7), "1:32");
  EXPECT_EQ(Practice::Sections({}, 0).size(), 1u) << "an empty level still starts at 0:00";
}

TEST(PracticeRun, AutoplayWinsFromAMidSongSection) {
  TempDir data;
  for (const char* song : kSongs) {
    std::vector<Practice::Section> sections = SectionsOf(song);
    ASSERT_GE(sections.size(), 3u) << song << " has sections to practise";
    // With at least three sections the index is 1 or more, so the run never starts at the
    // beginning of the song. Three sections give index 1, five give index 2.
    const Practice::Section& middle = sections[sections.size() / 2];
    for (const char* rate : {"1", "0.85", "0.7"}) {
      // Written with six decimals, which is fine enough for a start in whole milliseconds to come
      // back equal in the check of "from" below.
      const std::string from = std::to_string(middle.start);
      ProcessResult r = Headless(data, {"--autoplay", "--song", song, "--from", from, "--rate", rate});
      ASSERT_EQ(r.exitCode, 0) << r.err;
      Json result = LastLine(r.out);
      EXPECT_EQ(result["state"], "Win") << song << " from " << from << " at " << rate << ": " << r.out;
      EXPECT_EQ(result["misses"], 0) << song << " from " << from << " at " << rate << ": " << r.out;
      // A whole run without a miss reaches at least totalScore, so a lower score shows that the
      // total still counts the skipped notes.
      EXPECT_LT(result["score"].get<int>(), result["totalScore"].get<int>()) << "the notes before it are not played";
      EXPECT_DOUBLE_EQ(result["from"].get<double>(), middle.start);
      EXPECT_FLOAT_EQ(result["rate"].get<float>(), std::stof(rate));
    }
  }
}

TEST(PracticeRun, OptionsAreCheckedAndOnlyPrintedWhenGiven) {
  TempDir data;
  Json plain = LastLine(Headless(data, {"--autoplay", "--song", "FirstLight"}).out);
  EXPECT_FALSE(plain.contains("from"));
  EXPECT_FALSE(plain.contains("rate"));
  // A start of 0 changes nothing in play but was given, so "from" must be printed all the same,
  // while "rate" was not given and must stay out.
  Json from = LastLine(Headless(data, {"--autoplay", "--song", "FirstLight", "--from", "0"}).out);
  EXPECT_EQ(from["score"], plain["score"]) << "from the start is the whole song";
  EXPECT_TRUE(from.contains("from"));
  EXPECT_FALSE(from.contains("rate"));

  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Each pair is added to a command that is otherwise valid, so the failure comes from that option
  // alone. The last is a proper number, but 3000 s lies beyond the song, which calls for a
  // different message.
  for (const Case& c : std::vector<Case>{{{"--from", "-3"}, "--from needs"},
                                         {{"--from", "ten"}, "--from needs"},
                                         {{"--rate", "0.2"}, "--rate needs"},
                                         {{"--rate", "1.5"}, "--rate needs"},
                                         {{"--from", "3000"}, "past the end"}}) {
    std::vector<std::string> args{"--autoplay", "--song", "FirstLight"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProcessResult r = Headless(data, args);
    EXPECT_NE(r.exitCode, 0) << c.args[1];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace tempodash::test
