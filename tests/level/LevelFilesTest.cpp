/*
 * Checks how GameManager turns level files into note and terrain records, and where it reads those
 * files from. One group of tests feeds parsed JSON straight to the decoders, while the other
 * stores encrypted text as a built-in resource or a device file and goes through the loaders.
 * Records are appended to lists on the game object, and a decode that throws keeps those it had
 * already added, so tests that decode repeatedly clear the lists in between. The last test runs
 * the table reader and the JSON document reader over the same texts and requires equal results,
 * failures included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/RowTable.h"
#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "level/GameManager.h"
#include "level/NoteType.h"
#include "tests/support/TestEnvironment.h"

using namespace tempodash;

namespace {

// Each test gets a fresh GameManager on its own game object. The engine environment has to be set
// up first, because creating the object and adding the component depend on it.
class LevelFiles : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
  // Encrypts with the game's own key, so that a stored level goes through the same decryption in
  // the loaders as a real one.
  static std::string Envelope(const std::string& json) { return AESUtils::AESEncrypt(json, GameConfig::aesKey()); }
  void AddBuiltIn(const std::string& resource, const std::string& json) {
    engine::Resources::AddMemory(resource, Envelope(json));
  }
  std::string DevicePath(const std::string& file) { return GameConfig::songLevelPatch() + file; }
  GameManager* game = nullptr;
};

}  // namespace

TEST_F(LevelFiles, RowsYieldOneRecordPerUsedLaneInLaneOrder) {
  // Cell 0 is the time, cells 1 to 5 hold the note type for lanes 1 to 5, and the optional cells
  // after them are offset, speed, key note and core. A lane cell of 0 yields nothing, so the row
  // at 2000 gives two records, for lanes 2 and 4. Numbers may be quoted or bare, and cells past
  // the tenth are ignored.
  game->DecodeNoteList(JsonText::Parse(R"([
    ["1000", "0", "0", "0", "0", "0"],
    ["2000", "0", "1", "0", "6", "0"],
    [3000, 0, 0, 11, 0, 0],
    ["4000", 0, "0", 2, "0", "0", "1.5,2", "0.5", "3", "4", "ignored"],
    ["5000", "0", "0", "0", "0", "8", "", ""]
  ])"));
  ASSERT_EQ(game->NoteDataList.size(), 4u);
  const NoteData& a = game->NoteDataList[0];
  const NoteData& b = game->NoteDataList[1];
  EXPECT_EQ(a.Time, 2000);
  EXPECT_EQ(a.Path, 2);
  EXPECT_EQ(a.Type, static_cast<int>(NoteType::Normal));
  EXPECT_EQ(b.Time, 2000);
  EXPECT_EQ(b.Path, 4);
  EXPECT_EQ(b.Type, static_cast<int>(NoteType::Obstacle));
  EXPECT_EQ(a.Offset, std::vector<float>(5, 0.0f));
  EXPECT_FLOAT_EQ(a.MoveSpeed, 1.0f);
  EXPECT_EQ(a.KeyNote, 0);
  EXPECT_EQ(a.Core, 0);
  const NoteData& star = game->NoteDataList[2];  // the coin row yielded nothing
  EXPECT_EQ(star.Type, static_cast<int>(NoteType::Star));
  EXPECT_EQ(star.Path, 3);
  // The offset is a single cell whose text is split at the comma, unlike the five zeros that stand
  // when it is absent.
  EXPECT_EQ(star.Offset, (std::vector<float>{1.5f, 2.0f}));
  EXPECT_FLOAT_EQ(star.MoveSpeed, 0.5f);
  EXPECT_EQ(star.KeyNote, 3);
  EXPECT_EQ(star.Core, 4);
  const NoteData& gear = game->NoteDataList[3];  // empty offset and speed keep the defaults
  EXPECT_EQ(gear.Offset.size(), 5u);
  EXPECT_FLOAT_EQ(gear.MoveSpeed, 1.0f);
  // Counts rows, not records: the five rows above gave only four records, since two gave none and
  // one gave two.
  EXPECT_EQ(game->NoteRowCount, 5);
}

TEST_F(LevelFiles, MalformedNoteRowsEndTheDecodingKeepingEarlierRecords) {
  const std::vector<std::string> bad = {
      R"(["1", "0", "0", "0", "0"])",  // 5 cells
      R"(["x", "1", "0", "0", "0", "0"])",  // time not an integer
      R"(["1", "1.5", "0", "0", "0", "0"])",  // type not an integer
      R"(["1", "1", "0", "0", "0", "0", "", "fast"])",  // speed not a float
      R"(["1", "1", "0", "0", "0", "0", "", "", ""])",  // empty key note does not parse
      R"(["1e40", "1", "0", "0", "0", "0"])",  // huge time
      R"(["99999999999", "1", "0", "0", "0", "0"])",
      R"(["1", null, "0", "0", "0", "0"])",
      R"({"a": 1})",
  };
  for (const std::string& row : bad) {
    // Decoding adds to the list, so without this the single record counted below could be left
    // over from the previous row.
    game->NoteDataList.clear();
    // A good row goes before the bad one, so the one record left shows that decoding got as far as
    // the bad row and kept what came before it.
    Json doc = JsonText::Parse("[[\"10\", \"1\", \"0\", \"0\", \"0\", \"0\"], " + row + "]");
    EXPECT_THROW(game->DecodeNoteList(doc), std::exception) << row;
    EXPECT_EQ(game->NoteDataList.size(), 1u) << row;
  }
  EXPECT_THROW(game->DecodeNoteList(JsonText::Parse("{}")), std::exception);
}

TEST_F(LevelFiles, TerrainRowsReadUpToSixCells) {
  game->DecodeTerrainData(JsonText::Parse(R"([
    ["0", "1", "0", "0", "1", "0"],
    [1000, 2, 0.5, -1, 1, 2, "extra"],
    ["2000", "3"]
  ])"));
  ASSERT_EQ(game->TerrainDataList.size(), 3u);
  EXPECT_EQ(game->TerrainDataList[1].Type, 2);
  EXPECT_FLOAT_EQ(game->TerrainDataList[1].X, 0.5f);
  EXPECT_FLOAT_EQ(game->TerrainDataList[1].Y, -1.0f);
  EXPECT_FLOAT_EQ(game->TerrainDataList[1].R, 2.0f);
  EXPECT_EQ(game->TerrainDataList[2].Time, 2000);
  EXPECT_FLOAT_EQ(game->TerrainDataList[2].Z, 0.0f) << "missing cells leave 0";
  game->TerrainDataList.clear();
  // The second row has a type that is not a number: the decoder throws there, and the record of
  // the first row stays.
  EXPECT_THROW(game->DecodeTerrainData(JsonText::Parse(R"([["0","1"],["1","x"]])")), std::exception);
  EXPECT_EQ(game->TerrainDataList.size(), 1u);
}

TEST_F(LevelFiles, BuiltInLevelWinsOverTheDownloadedCopy) {
  // The two copies differ in both number of records and lane: one note in lane 1 here, two in lane
  // 5 on the device. Reading the wrong one, or both, would show below.
  AddBuiltIn("Level/Both-hard", R"([["100","1","0","0","0","0"]])");
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(DevicePath("Both-hard.json"),
                                            Envelope(R"([["100","0","0","0","0","2"],["200","0","0","0","0","2"]])")));
  EXPECT_TRUE(game->LoadNoteList("Both"));
  ASSERT_EQ(game->NoteDataList.size(), 1u);
  EXPECT_EQ(game->NoteDataList[0].Path, 1);
}

TEST_F(LevelFiles, DownloadedCopyIsReadWhenNotBuiltIn) {
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(DevicePath("Fetched-terrain.json"),
                                            Envelope(R"([["0","1","0","0","1","0"],["1","1","0","0","1","0"]])")));
  EXPECT_TRUE(game->LoadTerrainData("Fetched"));
  EXPECT_EQ(game->TerrainDataList.size(), 2u);
}

TEST_F(LevelFiles, DamagedDownloadIsDeletedAndAPartialListIsNeverSuccess) {
  // The second row is bad: the first record stays in the list, but the load fails
  // and the file goes so that it is downloaded again.
  std::string path = DevicePath("Broken-hard.json");
  ASSERT_TRUE(
      engine::FileUtil::WriteAtomic(path, Envelope(R"([["1","1","0","0","0","0"],["2","z","0","0","0","0"]])")));
  EXPECT_FALSE(game->LoadNoteList("Broken"));
  EXPECT_FALSE(engine::FileUtil::Exists(path));
  EXPECT_EQ(game->NoteDataList.size(), 1u);

  // A missing file: nothing read, nothing reported.
  EXPECT_FALSE(game->LoadNoteList("NeverDownloaded"));
  // The one record is still that of the broken file: a load that finds no file leaves the list
  // untouched.
  EXPECT_TRUE(game->NoteDataList.size() == 1u);
}

TEST_F(LevelFiles, SongNamesThatWouldLeaveTheLevelFolderAreRefused) {
  // A file one folder up that a crafted name would reach, and delete as damaged.
  const std::string outside = dataDir->str() + "/Secret-hard.json";
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(outside, "not a level"));
  // With the suffix for notes added, the first name becomes "../Secret-hard.json", which is the
  // file written above. The others hold a slash, nothing at all or only the parent folder.
  for (const char* name : {"../Secret", "a/b", "", ".."}) {
    EXPECT_FALSE(game->LoadNoteList(name)) << name;
    EXPECT_FALSE(game->LoadTerrainData(name)) << name;
  }
  EXPECT_TRUE(engine::FileUtil::Exists(outside));
}

TEST_F(LevelFiles, TheBuiltInDemoLevelDecodes) {
  ASSERT_TRUE(game->LoadNoteList("FirstLight"));
  ASSERT_TRUE(game->LoadTerrainData("FirstLight"));
  EXPECT_GT(game->NoteDataList.size(), 50u);
  EXPECT_GT(game->TerrainDataList.size(), 20u);
  // Equal times are allowed, since notes in several lanes of one row share their time.
  for (size_t i = 1; i < game->NoteDataList.size(); ++i)
    ASSERT_LE(game->NoteDataList[i - 1].Time, game->NoteDataList[i].Time) << "the run relies on sorted notes";
}

namespace {
// All that a decode leaves behind: whether it threw, and the records added up to then. The
// defaulted comparison is exact, floats included, so two readers agree only if they produce the
// same values in the same order.
struct Outcome {
  bool threw = false;
  std::vector<std::tuple<int, int, int, std::vector<float>, float, int, int>> notes;
  std::vector<std::tuple<int, int, float, float, float, float>> terrain;
  bool operator==(const Outcome&) const = default;
};
// Runs one decoder on emptied lists and copies out what it added. The exception becomes a flag
// instead of ending the test, so two readers that fail at the same row still compare equal. In the
// second text below, for example, the five-cell row makes a note decode throw with one record
// kept, and both readers must show just that.
Outcome Capture(GameManager& g, const std::function<void()>& decode) {
  g.NoteDataList.clear();
  g.TerrainDataList.clear();
  Outcome o;
  try {
    decode();
  } catch (const std::exception&) {
    o.threw = true;
  }
  for (auto& n : g.NoteDataList) o.notes.emplace_back(n.Time, n.Path, n.Type, n.Offset, n.MoveSpeed, n.KeyNote, n.Core);
  for (auto& t : g.TerrainDataList) o.terrain.emplace_back(t.Time, t.Type, t.X, t.Y, t.Z, t.R);
  return o;
}
}  // namespace

TEST_F(LevelFiles, TheFastTableReaderAgreesWithTheDocumentReader) {
  const std::vector<std::string> texts = {
      R"([["1000","0","1","0","6","0"],[2000,0,0,2,0,0,"1,2","0.5","3","4","x"]])",
      R"([["10","1","0","0","0","0"],["20","1","0","0","0"]])",
      R"([["10","1","0","0","0","0"],["x","1","0","0","0","0"]])",
      R"( [ [ "0" , "1", "0", "0", "1", "0" ] , [1, 2, 0, -1, 1, 2] ] )",
      R"([["0","1","0.5","-0.25","1","15"],["1","3"]])",
      R"([[00,"1","0","0","0","0"]])",
      R"([[-0,"1","0","0","0","0"]])",
      R"([[123456789012345678901234567890,"1","0","0","0","0"]])",
      R"([["1","1","0","0","0","0","","",""]])",
      R"([])",
      R"([[]])",
  };
  for (const std::string& text : texts) {
    RowTable table;
    if (!table.Parse(text)) continue;  // such text only ever goes through the document reader
    // This parse runs outside Capture, so a text that the table accepts but the document reader
    // throws on fails the test instead of passing as agreement.
    Json doc = JsonText::Parse(text);
    EXPECT_EQ(Capture(*game, [&] { game->DecodeNoteRows(table); }), Capture(*game, [&] { game->DecodeNoteList(doc); }))
        << text;
    // The same texts are also read as terrain, whatever they were written for. A row too short for
    // notes can be a valid terrain row, so this covers other paths through the decoders.
    EXPECT_EQ(Capture(*game, [&] { game->DecodeTerrainRows(table); }),
              Capture(*game, [&] { game->DecodeTerrainData(doc); }))
        << text;
  }
  RowTable table;
  // Forms the table reader must turn down rather than misread: an escape, a bare fraction or
  // exponent, null, an object or array in the wrong place, text after the end, a trailing comma
  // and a raw control character.
  for (const char* fallback : {R"([["a\"b"]])", R"([[1.5]])", R"([[1e3]])", R"([[null]])", R"([{"a":1}])",
                               R"([[["nested"]]])", R"([["1"]] x)", R"([["1",]])", "[[\"\x01\"]]"})
    EXPECT_FALSE(table.Parse(fallback)) << fallback;
}
