/*
 * Runs the content tool's check command on small generated levels, and compares its exit code, the
 * JSON report on its last output line and the stamp file with what each level should give.
 */
#include <gtest/gtest.h>

#include "core/JsonText.h"
#include "engine/io/FileUtil.h"
#include "tests/support/TestEnvironment.h"

using namespace tempodash;

namespace {

// A short straight level: notes on lane 3 every half second, and optionally a
// wall of obstacles across all five lanes that no driving can pass.
void WriteLevel(const test::TempDir& dir, bool wall) {
  Json notes = Json::array();
  // Each row is a time in milliseconds followed by five lanes; this makes 23 rows, from 1000 to
  // 12000.
  for (int t = 1000; t <= 12000; t += 500) notes.push_back({std::to_string(t), "0", "0", "1", "0", "0"});
  // Falls midway between the notes at 8000 and 8500. It is appended last, so the rows are not in
  // time order.
  if (wall) notes.push_back({"8250", "6", "6", "6", "6", "6"});
  Json terrain = Json::array();
  for (int i = 0; i < 12; ++i) terrain.push_back({std::to_string(i * 1000), "1", "0", "0", "1", "0"});
  engine::FileUtil::WriteAtomic(dir.path() / "n.json", notes.dump());
  engine::FileUtil::WriteAtomic(dir.path() / "t.json", terrain.dump());
}

}  // namespace

TEST(CheckTool, SaysWhetherTheBotCanWinWithoutAMiss) {
  struct Case {
    bool wall;
    int exitCode;
    bool winnable;
  };
  for (const Case& c : {Case{false, 0, true}, Case{true, 1, false}}) {
    test::TempDir dir;
    WriteLevel(dir, c.wall);
    const std::string stamp = (dir.path() / "ok.stamp").string();
    auto r = test::RunProcess({test::ContentToolPath(), "check", (dir.path() / "n.json").string(),
                               (dir.path() / "t.json").string(), "--end-ms", "13000", "--stamp", stamp});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
    // Searching from size - 2 skips the final newline: "a\nb\n" gives "b\n". With a single line
    // rfind finds nothing, and npos + 1 wraps to 0, which keeps the whole text.
    std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    Json report = JsonText::Parse(last);
    EXPECT_EQ(report["winnable"], c.winnable) << last;
    EXPECT_EQ(engine::FileUtil::Exists(stamp), c.winnable) << "a stamp only for a winnable level";
  }
  auto bad = test::RunProcess({test::ContentToolPath(), "check", "missing.json", "missing.json", "--end-ms", "1000"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(test::RunProcess({test::ContentToolPath(), "check", "a", "b"}).exitCode, 2) << "no song length given";
}
