// The program's command line read on its own: what each line asks for, and
// the clear error of a line that cannot be run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace tempodash {
namespace {

using Launch = CommandLine::Launch;
using Driver = HeadlessRun::Driver;

// Checks how a command line turns into a Launch, or into an error text when it can't be run. Parse
// takes a plain list of words, adds the program's name and hands CommandLine::Parse an argument
// array like the one main receives; the result, the error and the filled Launch come back together
// in a Read. Two tests walk through tables of lines, one for lines that must be accepted and one
// for lines that must be refused. The third compares the help text with the option table.
struct Read {
  bool ok;
  std::string error;
  Launch launch;
};

Read Parse(std::vector<std::string> words) {
  // The insertion comes before any pointer is collected: argv points into the strings of this
  // vector, and growing it afterwards would leave those pointers dangling.
  words.insert(words.begin(), "tempodash");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // A real argument array ends with a null pointer, which the count leaves out; words.size() is
  // therefore right as it stands.
  argv.push_back(nullptr);
  Read read;
  read.ok = CommandLine::Parse(static_cast<int>(words.size()), argv.data(), read.launch, read.error);
  return read;
}

TEST(CommandLine, ReadsEveryModeOfLaunch) {
  struct Case {
    std::vector<std::string> line;
    std::function<void(const Launch&)> check;
  };
  // Each check looks just at the fields its line should set, plus those it must leave alone.
  const Case cases[] = {
      {{},
       [](const Launch& l) {
         // An empty line leaves the defaults in place: a window, no song chosen and 60 simulated
         // frames a second.
         EXPECT_FALSE(l.headless);
         EXPECT_TRUE(l.song.empty()) << "the window opens on the main view";
         EXPECT_EQ(l.run.fps, 60);
         EXPECT_FALSE(l.window.showFps);
       }},
      {{"--headless", "--autoplay", "--song", "FirstLight", "--seed", "7", "--sim-fps", "30", "--revive"},
       [](const Launch& l) {
         EXPECT_TRUE(l.headless);
         EXPECT_EQ(l.run.driver, Driver::Autoplay);
         EXPECT_EQ(l.song, "FirstLight");
         EXPECT_EQ(l.run.seed, 7u);
         EXPECT_EQ(l.run.fps, 30);
         EXPECT_TRUE(l.run.revive);
       }},
      {{"--autoplay", "--idle"},
       [](const Launch& l) { EXPECT_EQ(l.run.driver, Driver::Idle) << "the last one counts"; }},
      {{"--headless", "--from", "12.5", "--rate", "0.75"},
       [](const Launch& l) {
         // 12.5 and 0.75 can both be held exactly in binary, so rounding plays no part in these
         // comparisons.
         EXPECT_DOUBLE_EQ(l.run.from, 12.5);
         EXPECT_FLOAT_EQ(l.run.rate, 0.75f);
       }},
      // --fps alone is the window's frame counter; followed by a number it is
      // the old name of --sim-fps.
      {{"--fps"},
       [](const Launch& l) {
         // No word follows --fps, so it can only mean the counter, and the simulation keeps its
         // 60.
         EXPECT_TRUE(l.window.showFps);
         EXPECT_EQ(l.run.fps, 60);
       }},
      {{"--fps", "--song", "CoralDrift"},
       [](const Launch& l) {
         // The word after --fps is looked at but isn't a number, so it is left in place and read
         // as the next option.
         EXPECT_TRUE(l.window.showFps);
         EXPECT_EQ(l.song, "CoralDrift");
       }},
      {{"--headless", "--fps", "120"},
       [](const Launch& l) {
         EXPECT_FALSE(l.window.showFps);
         EXPECT_EQ(l.run.fps, 120);
       }},
      {{"--window", "720x1280", "--data-dir", "/tmp/d"},
       [](const Launch& l) {
         EXPECT_EQ(l.window.width, 720);
         EXPECT_EQ(l.window.height, 1280);
         EXPECT_TRUE(l.window.sizeGiven);
         EXPECT_EQ(l.dataDir, "/tmp/d");
       }},
      {{"--screenshot", "a.png", "--at", "20"},
       [](const Launch& l) {
         EXPECT_EQ(l.screenshot, "a.png");
         EXPECT_DOUBLE_EQ(l.screenshotAt, 20.0);
       }},
      {{"--render-demo", "demo.png"}, [](const Launch& l) { EXPECT_EQ(l.renderDemo, "demo.png"); }},
      {{"--summary", "--song", "FirstLight"}, [](const Launch& l) { EXPECT_TRUE(l.summary); }},
      {{"--headless", "--prefs", "get", "PlayerCoin"}, [](const Launch& l) { EXPECT_TRUE(l.prefs.requested()); }},
      {{"--headless", "--cloud-sync", "--link", "ABC123"}, [](const Launch& l) { EXPECT_TRUE(l.cloud.requested()); }},
      {{"--headless", "--import", "song.mp3", "--difficulty", "hard"},
       [](const Launch& l) {
         EXPECT_TRUE(l.importSong);
         EXPECT_FALSE(l.run.difficulty);  // the importer's own, not a level to play
       }},
      {{"--import", "a.mp3", "my song.ogg", "--data-dir", "d"},
       [](const Launch& l) {
         // The file list runs up to the next option. A space inside a word doesn't split it, so
         // "my song.ogg" stays one file.
         EXPECT_EQ(l.importFiles, (std::vector<std::string>{"a.mp3", "my song.ogg"}));
         EXPECT_EQ(l.dataDir, "d");
       }},
      {{"--headless", "--autoplay", "--difficulty", "easy"},
       [](const Launch& l) { EXPECT_EQ(l.run.difficulty, LevelDifficulty::Easy); }},
      // A value is the next word, whatever it looks like.
      {{"--song", "--data-dir"},
       [](const Launch& l) {
         EXPECT_EQ(l.song, "--data-dir");
         EXPECT_TRUE(l.dataDir.empty());
       }},
      // --help ends the line: what follows it is not read.
      {{"-h", "--no-such-option"}, [](const Launch& l) { EXPECT_TRUE(l.help); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line));
    Read read = Parse(c.line);
    // This has to be an assertion: after a refusal the Launch may be half filled, and checking it
    // would only bury the real error.
    ASSERT_TRUE(read.ok) << read.error;
    c.check(read.launch);
  }
}

TEST(CommandLine, ALineThatCannotRunIsAClearError) {
  struct Case {
    std::vector<std::string> line;
    std::string error;
  };
  // The value's form decides which error appears. After --fps, "-3" isn't taken as a frame rate
  // and so fails as an unknown option, while "1001" is taken and then refused as out of range. The
  // limit of one imported file holds with --headless; the window's line in the table above takes
  // two.
  const Case cases[] = {
      {{"--no-such-option"}, "unknown option \"--no-such-option\" (tempodash --help lists them)"},
      {{"FirstLight"}, "unknown option \"FirstLight\" (tempodash --help lists them)"},
      {{"--fps", "-3"}, "unknown option \"-3\" (tempodash --help lists them)"},
      {{"--headless", "--song"}, "--song needs NAME"},
      {{"--seed"}, "--seed needs N"},
      {{"--headless", "--prefs"}, "--prefs needs list|get KEY"},
      {{"--headless", "--prefs", "get"}, "--prefs get needs KEY"},
      {{"--seed", "x"}, "--seed needs a whole number, not \"x\""},
      {{"--sim-fps", "0"}, "--sim-fps needs a whole number, not \"0\""},
      {{"--fps", "1001"}, "--fps needs a whole number, not \"1001\""},
      {{"--from", "-3"}, "--from needs seconds into the song, not \"-3\""},
      {{"--rate", "1.5"}, "--rate needs a rate from 0.5 to 1, not \"1.5\""},
      {{"--at", "ten"}, "--at needs seconds, not \"ten\""},
      {{"--window", "10x10"}, "--window needs WIDTHxHEIGHT, not \"10x10\""},
      {{"--window", "800x600x2"}, "--window needs WIDTHxHEIGHT, not \"800x600x2\""},
      {{"--list-songs"}, "--list-songs runs with --headless only"},
      {{"--prefs", "list"}, "--prefs runs with --headless only"},
      {{"--cloud-sync"}, "--cloud-sync runs with --headless only"},
      {{"--headless", "--import", "a.mp3", "b.wav"}, "--headless --import takes one file"},
      {{"--headless", "--difficulty", "brutal"}, "--difficulty needs easy, normal or hard, not \"brutal\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line));
    Read read = Parse(c.line);
    EXPECT_FALSE(read.ok);
    // Messages are compared in full, so rewording one in the parser means changing it here too.
    EXPECT_EQ(read.error, c.error);
  }
}

TEST(CommandLine, TheHelpListsEveryOptionOnce) {
  const std::string help = CommandLine::Help();
  for (const CommandLine::Option& option : CommandLine::Options()) {
    // Rebuilds an option's help entry: a new line, two spaces, the name, its value if it has one,
    // and two more spaces. The closing spaces keep an option from matching a longer one that
    // starts with the same name.
    std::string line = std::string("\n  ") + option.name + (option.value ? std::string(" ") + option.value : "") + "  ";
    // First and last occurrence being equal rules out a repeat, but it also holds when both
    // searches find nothing, so the next line checks that the entry is there at all.
    EXPECT_EQ(help.find(line), help.rfind(line)) << option.name;
    EXPECT_NE(help.find(line), std::string::npos) << option.name;
  }
}

}  // namespace
}  // namespace tempodash
