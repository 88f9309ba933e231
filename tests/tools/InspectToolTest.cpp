/*
 * Runs the content tool's inspect command as a separate process on the FirstLight level and checks
 * the JSON report it prints about the road, notes, coins and robots. One helper starts the tool
 * and parses the report from the last line of its output; two others name the level's files in the
 * content source folder and in the build's resources. The tests compare the reports of both forms,
 * look at battle mode, and check the exit code and message for unsuitable input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Boot.h"
#include "core/JsonText.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

// The report is filled in only when the process exits with 0, so tests assert the exit code before
// they read it.
struct Inspected {
  ProcessResult process;
  Json report;
};

Inspected Inspect(std::vector<std::string> args) {
  args.insert(args.begin(), {ContentToolPath(), "inspect"});
  Inspected out;
  out.process = RunProcess(args);
  std::string text = out.process.out;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Takes the last line once trailing newlines are gone, so other lines may come before the
  // report: from "a note\n{...}\n" only "{...}" is parsed. Output of a single line has no newline
  // left and is used whole.
  size_t start = text.rfind('\n');
  std::string last = start == std::string::npos ? text : text.substr(start + 1);
  if (out.process.exitCode == 0) out.report = JsonText::Parse(last);
  return out;
}

std::string Source(const std::string& name) { return ContentSourceDir() + "/Level/FirstLight-" + name + ".json"; }
std::string Built(const std::string& name) { return Boot::ResourcesDir() + "/Level/FirstLight-" + name + ".json"; }

class InspectToolTest : public EngineTest {};

TEST_F(InspectToolTest, BuiltInLevelPlainOrEncryptedGivesTheSameRoad) {
  Inspected plain = Inspect({Source("hard"), Source("terrain"), "--end-ms", "45000"});
  ASSERT_EQ(plain.process.exitCode, 0) << plain.process.err;
  Inspected sealed = Inspect({Built("hard"), Built("terrain"), "--end-ms", "45000"});
  ASSERT_EQ(sealed.process.exitCode, 0) << sealed.process.err;
  // Compares the complete reports, so any value that differs between the plain and the encrypted
  // files fails here.
  EXPECT_EQ(plain.report, sealed.report);

  const Json& r = plain.report;
  // An assert, because the checks below index the last but one piece; with fewer than two pieces,
  // size() - 2 would wrap around.
  ASSERT_GE(r["pieces"].size(), 2u);
  // The finishing stretch is the last piece: 40 long, and starting exactly where the piece before
  // it ends.
  const Json& finish = r["pieces"].back();
  EXPECT_EQ(finish["type"], 1);
  EXPECT_NEAR(finish["length"].get<float>(), 40.0f, 1e-3f);
  EXPECT_EQ(finish["first"], r["pieces"][r["pieces"].size() - 2]["last"]);
  EXPECT_EQ(r["coins"].size(), 30u);
  EXPECT_EQ(r["robots"], 2);
  EXPECT_GT(r["decorations"].get<int>(), 0);
  EXPECT_GT(r["GameSpeed"].get<float>(), 0.0f);
  ASSERT_FALSE(r["notes"].empty());
  int normals = 0;
  for (const Json& n : r["notes"]) {
    if (n["type"] == 1) ++normals;
    EXPECT_LT(n["piece"].get<size_t>(), r["pieces"].size() - 1) << "no note on the finishing stretch";
    EXPECT_EQ(n["pos"].size(), 3u);
  }
  // Notes of type 1 count 150 each and other types add nothing: ten of them would make 1500.
  EXPECT_EQ(r["TotalScore"], 150 * normals);
}

TEST_F(InspectToolTest, BattleLaysNoCoinsAndBringsThreeRobots) {
  Inspected battle = Inspect({Source("hard"), Source("terrain"), "--end-ms", "45000", "--battle"});
  ASSERT_EQ(battle.process.exitCode, 0) << battle.process.err;
  // The same level and length give 30 coins and two robots without --battle, so the difference
  // comes from that option alone.
  EXPECT_TRUE(battle.report["coins"].empty());
  EXPECT_EQ(battle.report["robots"], 3);
}

TEST_F(InspectToolTest, RefusedOrUnreadableLevelsFailWithAReason) {
  TempDir dir;
  fs::path empty = dir.path() / "empty.json", broken = dir.path() / "broken.json";
  {
    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // tool reads it.
    std::ofstream(empty) << "[]";
    std::ofstream(broken) << "not json and no envelope";
  }
  // Exit code 2 stands for a missing option and 1 for data that cannot be used. The case with code
  // 0 still expects a message, so stderr is checked for successful runs too.
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{Source("hard"), Source("terrain")}, 2, "--end-ms"},
      {{Source("hard"), Source("terrain"), "--end-ms", "0"}, 1, "song length is 0"},
      // Not refused: the late notes are put at the song's end, and the tool says so.
      {{Source("hard"), Source("terrain"), "--end-ms", "20000"}, 0, "notes after the song's end are put at its end"},
      {{Source("hard"), empty.string(), "--end-ms", "45000"}, 1, "terrain list is empty"},
      {{Source("hard"), broken.string(), "--end-ms", "45000"}, 1, "neither JSON nor a data file"},
      {{Source("hard"), (dir.path() / "missing.json").string(), "--end-ms", "45000"}, 1, "cannot read"},
  };
  for (const Case& c : cases) {
    Inspected result = Inspect(c.args);
    EXPECT_EQ(result.process.exitCode, c.exitCode) << c.message;
    EXPECT_NE(result.process.err.find(c.message), std::string::npos) << result.process.err;
  }
}

}  // namespace
}  // namespace tempodash::test
