/*
 * Runs the content tool's paint-art command in-process on a small paint list and looks at the
 * images it writes. OnePaint builds the list around a single texture path, which each test saves
 * as paint.json in a temporary folder, with the output going to "out" beside it. One test expects
 * a PNG for every image named in the list, the other expects a refusal when the texture path is
 * unusable.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/JsonText.h"
#include "engine/io/FileUtil.h"
#include "tests/support/TestEnvironment.h"
#include "tools/ContentTool.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

// Standard output is discarded; the error text is copied out only when the caller passes a string
// for it.
int RunTool(const tools::Args& args, std::string* err = nullptr) {
  std::ostringstream out, errStream;
  int code = tools::ContentTool().Run(args, out, errStream);
  if (err) *err = errStream.str();
  return code;
}

// The icon and swatch paths are fixed and acceptable, so when a run is refused the texture is the
// cause.
Json OnePaint(const std::string& texture) {
  return Json::array({{{"id", 1},
                       {"paint", Json::array({{{"color", "red"},
                                               {"unlock", true},
                                               {"unlockType", "free"},
                                               {"isSelect", true},
                                               {"icon", "Paint/Car1/red_icon"},
                                               {"texture", texture},
                                               {"paint", "Paint/Car1/red_swatch"}}})}}});
}

TEST(PaintArtToolTest, DrawsEveryNamedImageAsPng) {
  TempDir dir;
  engine::FileUtil::WriteAtomic(dir.path() / "paint.json", OnePaint("Paint/Car1/red").dump());
  ASSERT_EQ(RunTool({"paint-art", "--stamp", (dir.path() / "stamp").string(), (dir.path() / "paint.json").string(),
                     (dir.path() / "out").string()}),
            0);
  for (const char* name : {"red", "red_icon", "red_swatch"}) {
    auto bytes = engine::FileUtil::ReadAll(dir.path() / "out/Paint/Car1" / (std::string(name) + ".png"));
    ASSERT_TRUE(bytes) << name;
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG") << name;
  }
  EXPECT_TRUE(fs::exists(dir.path() / "stamp"));
}

TEST(PaintArtToolTest, RefusesPathsThatLeaveTheOutputFolder) {
  TempDir dir;
  // "Paint/../../x" begins inside the output folder, but its first ".." only cancels "Paint" and
  // the second climbs out, so checking the start of a path is not enough. The empty path must be
  // refused too.
  for (const char* texture : {"../escape", "/abs/path", "Paint/../../x", ""}) {
    SCOPED_TRACE(texture);
    engine::FileUtil::WriteAtomic(dir.path() / "paint.json", OnePaint(texture).dump());
    std::string err;
    EXPECT_EQ(RunTool({"paint-art", (dir.path() / "paint.json").string(), (dir.path() / "out").string()}, &err), 1);
    EXPECT_NE(err.find("refusing"), std::string::npos) << err;
  }
  // The output folder is "out", so a path that climbs one level would put its image here, next to
  // paint.json.
  EXPECT_FALSE(fs::exists(dir.path() / "escape.png"));
  EXPECT_FALSE(fs::exists(dir.path() / "x.png"));
}

}  // namespace
}  // namespace tempodash::test
