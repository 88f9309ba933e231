// `tempodash --headless --list-songs`: the catalogue a launch loads, built in
// or stored, as one JSON array on the last line of the output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "engine/io/FileUtil.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

// Trailing newlines are removed from a copy first; otherwise the last newline found would be the
// one ending the output and the text after it would be empty. Output with no other newline is
// parsed whole.
Json LastLine(const std::string& out) {
  std::string text = out;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const size_t cut = text.rfind('\n');
  return JsonText::Parse(cut == std::string::npos ? text : text.substr(cut + 1));
}

// The folder outlives the call, so whatever a test stores in `dir` between two calls is seen by
// the second. Passing false for `headless` leaves out only that flag, for the case where the
// listing must be refused.
ProcessResult ListSongs(const TempDir& dir, bool headless = true) {
  std::vector<std::string> argv{GameProgramPath()};
  if (headless) argv.push_back("--headless");
  argv.insert(argv.end(), {"--data-dir", dir.str(), "--list-songs"});
  return RunProcess(argv);
}

// One song list record in the list's own member order.
Json Record(const std::string& levelId, const std::string& name, const std::string& bpm, const std::string& end) {
  Json r = Json::object();
  // Every value is a string, numbers included: "181000" goes in here and the listing is expected
  // to give back the number 181000.
  for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{{"levelId", levelId},
                                                                                   {"songName", name},
                                                                                   {"artist", "Tester"},
                                                                                   {"difficulty", "normal"},
                                                                                   {"unlockType", "star"},
                                                                                   {"unlockNum", ""},
                                                                                   {"songUrl", ""},
                                                                                   {"hp", "3"},
                                                                                   {"imgUrl", ""},
                                                                                   {"randomPath", ""},
                                                                                   {"bpm", bpm},
                                                                                   {"startTime", "0"},
                                                                                   {"endTime", end},
                                                                                   {"difficultyType", "normal"},
                                                                                   {"isHot", ""},
                                                                                   {"isNew", ""},
                                                                                   {"speed", ""}})
    r[key] = value;
  return r;
}

// Lists the same folder twice, before and after a song list is stored in it, so the stored file is
// the only difference between the two results.
TEST(SongListingTest, PrintsTheBuiltInListThenTheStoredOneThatReplacesIt) {
  TempDir dir;
  ProcessResult builtIn = ListSongs(dir);
  ASSERT_EQ(builtIn.exitCode, 0) << builtIn.err;
  Json songs = LastLine(builtIn.out);
  ASSERT_TRUE(songs.is_array());
  ASSERT_FALSE(songs.empty());
  // These hold for whatever songs are built in, so adding or renaming one needs no change here.
  for (const Json& song : songs) {
    SCOPED_TRACE(song.dump());
    EXPECT_TRUE(song["SongName"].is_string() && !song["SongName"].get<std::string>().empty());
    EXPECT_TRUE(song["LevelID"].is_number_integer());
    EXPECT_GT(song["SongBPM"].get<double>(), 0.0);
    EXPECT_GT(song["EndTime"].get<int>(), 0);
  }
  EXPECT_TRUE(songs[0]["BuiltIn"].get<bool>()) << "the first song plays with nothing downloaded";

  // A stored list from the content server, with a song only the server has.
  const std::string stored = (dir.path() / "GameData/SongList_v2.json").string();
  // The first record borrows the name of a built-in song and the second has a name of its own.
  // That way one list shows both values of BuiltIn.
  Json list = Json::array({Record("1001", songs[0]["SongName"].get<std::string>(), "120", "60000"),
                           Record("1077", "Wait...", "98.7", "181000")});
  // The list is encrypted with the game's own key, the same form in which the built-in
  // SongList_v2.json is read by the content tests; plain JSON would not stand for a real stored
  // list.
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(stored, AESUtils::AESEncrypt(list.dump(), GameConfig::aesKey())));
  ProcessResult fromServer = ListSongs(dir);
  ASSERT_EQ(fromServer.exitCode, 0) << fromServer.err;
  songs = LastLine(fromServer.out);
  // Exactly the two stored records: the built-in songs are replaced, not merged with them.
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_EQ(songs[1]["SongName"], "Wait...");
  EXPECT_EQ(songs[1]["LevelID"], 1077);
  // Compares the printed text, not the value. A tempo that passed through a float would print as
  // 98.69999..., which a comparison with a tolerance would let through.
  EXPECT_EQ(songs[1]["SongBPM"].dump(), "98.7") << "as the list writes it";
  EXPECT_EQ(songs[1]["EndTime"], 181000);
  EXPECT_FALSE(songs[1]["BuiltIn"].get<bool>());
  EXPECT_FALSE(songs[1]["Stored"].get<bool>()) << "nothing of it downloaded yet";
  // Still built in although the row now comes from the stored list: the flag tells whether the
  // game has the song's content, not which list named it.
  EXPECT_TRUE(songs[0]["BuiltIn"].get<bool>());

  // The stored list is still in place and was listed a moment ago, so the missing flag alone
  // causes the refusal.
  EXPECT_EQ(ListSongs(dir, false).exitCode, 2) << "a listing runs headless only";
}

}  // namespace
}  // namespace tempodash::test
