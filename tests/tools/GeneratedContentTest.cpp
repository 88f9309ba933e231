// The built-in rival names, avatars, task definitions and daily song list, as
// the build installs them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/MD5Utils.h"
#include "core/Settings.h"
#include "engine/io/FileUtil.h"
#include "tempodash/BuildSettings.h"
#include "tests/support/TestEnvironment.h"
#include "tools/AvatarPainter.h"
#include "tools/ContentTool.h"

using namespace tempodash;

namespace {

namespace fs = std::filesystem;

fs::path Built(const std::string& relative) { return fs::path(Settings::Get().resourcesDir) / relative; }

// A missing file is only a non-fatal failure here and comes back as an empty string, so a caller
// that indexes into the text needs its own ASSERT first.
std::string ReadBuilt(const std::string& relative) {
  auto bytes = engine::FileUtil::ReadAll(Built(relative));
  EXPECT_TRUE(bytes) << relative << " was not built";
  return bytes.value_or("");
}

// getline drops the newline, and a final newline adds no empty element, so the size is the number
// of lines. Empty text gives an empty vector, on which front() must not be called.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for a negative char value.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

TEST(NamesFile, HoldsThousandsOfDistinctReadableNames) {
  const std::string text = ReadBuilt("GameData/11000_general_names.txt");
  // Fatal, because back() on an empty string is undefined.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  std::vector<std::string> names = Lines(text);
  EXPECT_GE(names.size(), 2000u);

  std::set<std::string> distinct;
  std::set<char> initials;
  std::map<std::string, int> byPrefix;
  for (const std::string& name : names) {
    // The game skips lines of 3 characters or fewer; every line must count.
    EXPECT_GT(name.size(), 3u) << name;
    EXPECT_LE(name.size(), 16u) << name << " does not fit a leaderboard row";
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name[0]))) << name;
    EXPECT_NE(name.back(), ' ') << name;
    for (char c : name)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::string(" _.-").find(c) != std::string::npos)
          << "odd character in " << name;
    // insert reports false for a value already held. The lower-cased key makes names that differ
    // only in case count as repeats.
    EXPECT_TRUE(distinct.insert(Lower(name)).second) << name << " appears twice";
    initials.insert(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    // substr from 0 never throws, so a name too short for three letters just gives a shorter key
    // after its own failure above.
    ++byPrefix[Lower(name.substr(0, 3))];
  }
  // Many naming traditions, not one pattern repeated.
  EXPECT_GE(initials.size(), 20u);
  // The limit is integer division and the comparison strict: with 2400 names it is 120, so at most
  // 119 may share their first three letters.
  for (auto& [prefix, count] : byPrefix)
    EXPECT_LT(count, static_cast<int>(names.size() / 20)) << "too many names start with " << prefix;
}

TEST(NamesFile, IsTheSameOnEveryBuild) {
  test::TempDir dir;
  std::string out = (dir.path() / "names.txt").string();
  std::ostringstream sout, serr;
  // No --seed is passed, so the comparison below holds only while the build uses this same count
  // and the seed the tool falls back to. Writing to a temporary file leaves the installed one
  // alone.
  ASSERT_EQ(tools::ContentTool().Run({"names", "--count", "2400", out}, sout, serr), 0) << serr.str();
  EXPECT_EQ(engine::FileUtil::ReadAll(out).value_or(""), ReadBuilt("GameData/11000_general_names.txt"));
  // Another seed gives other names, so the file really comes from the generator.
  ASSERT_EQ(tools::ContentTool().Run({"names", "--count", "50", "--seed", "7", out}, sout, serr), 0);
  // Only the first lines are compared. Whole files of 50 and 2400 names would differ even if the
  // seed had no effect.
  EXPECT_NE(Lines(engine::FileUtil::ReadAll(out).value_or("")).front(),
            Lines(ReadBuilt("GameData/11000_general_names.txt")).front());
  // Asking for zero names must be refused with exit code 2 instead of producing an empty file.
  EXPECT_EQ(tools::ContentTool().Run({"names", "--count", "0", out}, sout, serr), 2);
}

TEST(TaskFile, DefinesDailyTasksAndAchievementsOfEveryType) {
  Json tasks = JsonText::Parse(ReadBuilt("GameData/task.json"));
  ASSERT_TRUE(tasks.is_array());
  std::set<int> ids, dailyTypes, achievementTypes;
  for (const Json& task : tasks) {
    // The task is const, so reading a member that is absent cannot create it. This fatal check has
    // to come before the reads below.
    for (const char* member : {"id", "sec", "taskNum", "rewardNum", "isAchievement", "type", "rewardType"})
      ASSERT_TRUE(task.contains(member)) << task.dump() << " lacks " << member;
    int id = std::stoi(JsonText::CellText(task["id"]));
    int type = std::stoi(JsonText::CellText(task["type"]));
    int rewardType = std::stoi(JsonText::CellText(task["rewardType"]));
    std::string achievement = JsonText::CellText(task["isAchievement"]);
    std::string text = JsonText::CellText(task["sec"]);
    // One set spans daily tasks and achievements, so an id may not be reused across the two groups
    // either.
    EXPECT_TRUE(ids.insert(id).second) << "task id " << id << " is used twice: progress would be shared";
    EXPECT_GE(type, 1);
    EXPECT_LE(type, 6);
    EXPECT_TRUE(rewardType == 1 || rewardType == 2) << id;
    EXPECT_TRUE(achievement == "0" || achievement == "1") << id;
    EXPECT_GT(std::stoi(JsonText::CellText(task["taskNum"])), 0) << id;
    EXPECT_GT(std::stoi(JsonText::CellText(task["rewardNum"])), 0) << id;
    // The task panel puts the target into the one placeholder.
    size_t at = text.find("{0}");
    EXPECT_NE(at, std::string::npos) << text;
    // If no placeholder was found, at + 1 wraps round to 0; the search then runs from the start
    // and again finds nothing, so only the check above fails.
    EXPECT_EQ(text.find("{0}", at + 1), std::string::npos) << text;
    (achievement == "1" ? achievementTypes : dailyTypes).insert(type);
  }
  // Set equality works both ways: a missing type fails, and so does an extra one.
  EXPECT_EQ(achievementTypes, (std::set<int>{1, 2, 3, 4, 5, 6}));
  // Nothing reports unlocking a song (every song is unlocked), so no daily task
  // asks for it: a daily task must be doable in a day.
  EXPECT_EQ(dailyTypes, (std::set<int>{2, 3, 4, 5, 6}));
}

TEST(DailySongList, OpensWithTheDataKeyAndNamesBuiltSongs) {
  Json list = JsonText::Parse(AESUtils::AESDecrypt(ReadBuilt("GameData/DailySongList.json"), GameConfig::aesKey()));
  ASSERT_TRUE(list.is_array());
  ASSERT_FALSE(list.empty());
  std::set<std::string> levelIds;
  for (const Json& record : list) {
    std::vector<std::string> values;
    // Iterating a Json visits array elements and object members alike, so whichever form a record
    // has, the checks below address its values by position.
    for (const Json& v : record) values.push_back(JsonText::CellText(v));
    // Fatal, because values up to index 6 are read below. Seventeen is also the length of the
    // record that levelgen writes.
    ASSERT_GE(values.size(), 17u);
    EXPECT_TRUE(levelIds.insert(values[0]).second) << "level id " << values[0] << " twice";
    EXPECT_EQ(values[3], "normal") << "only normal records become daily songs";
    const std::string& name = values[1];
    EXPECT_TRUE(fs::exists(Built("Level/" + name + "-hard.json"))) << name;
    EXPECT_TRUE(fs::exists(Built("Level/" + name + "-terrain.json"))) << name;
    // The audio comes from the build's content server.
    EXPECT_EQ(values[6].rfind(std::string(build::kContentUrl) + "/", 0), 0u) << values[6];
  }
  // A new daily song clears its level's best score and stars, so a daily level
  // must never share its level id with a catalogue level.
  if (auto songList = engine::FileUtil::ReadAll(Built("GameData/SongList_v2.json"))) {
    // A record's first value is its level id, as in the daily list. The comparison is skipped when
    // no catalogue list is installed.
    for (const Json& record : JsonText::Parse(AESUtils::AESDecrypt(*songList, GameConfig::aesKey())))
      EXPECT_EQ(levelIds.count(JsonText::CellText(*record.begin())), 0u);
  }
}

TEST(Avatars, ExistForEveryDrawableNumberAndDiffer) {
  using tools::AvatarPainter;
  std::set<std::string> digests;
  // Both ends are included, so 500 to 999 means 500 files, each of which must have its own digest.
  for (int n = AvatarPainter::kFirstAvatar; n <= AvatarPainter::kLastAvatar; ++n) {
    std::string bytes = ReadBuilt("Avatar/robot_avatar_" + std::to_string(n) + ".png");
    ASSERT_FALSE(bytes.empty()) << n;
    EXPECT_TRUE(digests.insert(MD5Utils::GetMD5HashFromBytes(bytes)).second) << "avatar " << n << " repeats";
  }
  // The whole range both drawers use: the leaderboard 500-799, battle seats 500-999.
  EXPECT_EQ(AvatarPainter::kFirstAvatar, 500);
  EXPECT_EQ(AvatarPainter::kLastAvatar, 999);

  for (int n : {500, 777, 999}) {
    std::string bytes = ReadBuilt("Avatar/robot_avatar_" + std::to_string(n) + ".png");
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the PNG holds, which is why the loop below
    // steps four bytes per pixel. The caller owns the returned buffer and must release it with
    // stbi_image_free.
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << n << " is not a readable PNG";
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 128);
    // Colourful: plenty of saturated pixels, not a flat or grey picture.
    int saturated = 0;
    for (int i = 0; i < w * h; ++i) {
      const unsigned char* p = pixels + i * 4;
      // The gap between the strongest and weakest colour channel stands in for saturation: grey
      // (120, 120, 120) gives 0, while (200, 90, 60) gives 140 and counts. Alpha, the fourth byte,
      // is ignored.
      int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
      if (hi - lo > 60) ++saturated;
    }
    stbi_image_free(pixels);
    // For a 128 x 128 picture the threshold is 4096, so at least 4097 pixels must be saturated.
    EXPECT_GT(saturated, w * h / 4) << n;
    // Painting again gives the same bytes.
    EXPECT_EQ(AvatarPainter::PngBytes(AvatarPainter::Paint(n)), bytes) << n;
  }
}
