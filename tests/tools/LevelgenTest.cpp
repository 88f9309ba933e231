// The level generator: format of its files, the fairness rules, difficulty and
// calm passages, the song-list record, and its errors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "ToolTestSupport.h"
#include "core/JsonText.h"
#include "core/NumberParse.h"
#include "core/Settings.h"
#include "data/DataManager.h"
#include "engine/io/FileUtil.h"
#include "level/LevelVariant.h"
#include "tests/support/TestEnvironment.h"
#include "tools/levelgen/DifficultyRules.h"
#include "tools/levelgen/LevelFiles.h"
#include "tools/synth/AudioFileWriter.h"
#include "tools/synth/Composer.h"
#include "tools/synth/SongLibrary.h"
#include "tools/synth/SongRenderer.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;
using tools::levelgen::DifficultyRules;
using tools::levelgen::LevelFiles;

// One occupied lane of a notes row. The time is the row's first cell in milliseconds, the lane
// runs from 1 to 5, and the type is the non-zero number found in that lane's cell.
struct Cell {
  int time, lane, type;
};

// The three files of one generated level, parsed. The objects are a flat copy of the notes' lane
// cells, so that a test can walk them without touching Json again.
struct Level {
  Json notes, terrain, record;
  std::vector<Cell> objects;  // every non-empty lane cell, in row order
};

// Loads a level by the name it was generated under. The notes file ends in "-hard" whatever
// difficulty was asked for, so levels of one name but different difficulties need a folder each.
Level ReadLevel(const fs::path& dir, const std::string& name) {
  Level l;
  l.notes = JsonText::Parse(ReadFile((dir / (name + "-hard.json")).string()));
  l.terrain = JsonText::Parse(ReadFile((dir / (name + "-terrain.json")).string()));
  l.record = JsonText::Parse(ReadFile((dir / (name + "-record.json")).string()));
  // The size check keeps a short row from being read past its end; it just yields fewer cells
  // here. Objects come out in file order, and from lane 1 to lane 5 within a row.
  for (const Json& row : l.notes)
    for (int lane = 1; lane <= 5 && lane < static_cast<int>(row.size()); ++lane) {
      // Cells are turned into text before parsing, because the notes hold their numbers as strings
      // such as "3000". A zero means an empty lane and is not kept.
      int type = NumberParse::ParseInt(JsonText::CellText(row[static_cast<size_t>(lane)]));
      if (type) l.objects.push_back({NumberParse::ParseInt(JsonText::CellText(row[0])), lane, type});
    }
  return l;
}

// Types 1 and 2 are what these tests count as notes to be caught.
bool Catchable(int type) { return type == 1 || type == 2; }
// A narrower set than the obstacles counted per row, which run from 5 to 10. Types 8 to 10 are
// left out of the check that looks for obstacles on the way between two notes.
bool StaticObstacle(int type) { return type >= 5 && type <= 7; }

// A short synthesised clip (intro, verse and the build into the drop) and its level at each difficulty.
class LevelgenClipTest : public ::testing::Test {
 protected:
  // Runs once for the suite, so the clip is synthesised a single time and the tests read the same
  // three levels. The tests must therefore leave the folder as they find it.
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    clip_ = (dir_->path() / "clip.mp3").string();
    ASSERT_EQ(RunTool({"synth", "--song", "NeonSkyline", "--seconds", "40", clip_}).exitCode, 0);
    // The output folder is named after the difficulty. Written to one folder, the later runs would
    // replace the earlier ones, as the file names do not depend on the difficulty.
    for (const char* difficulty : {"easy", "normal", "hard"}) {
      ToolRun run = RunTool({"levelgen", clip_, "--name", "Clip", "--difficulty", difficulty, "--level-id", "2007",
                             (dir_->path() / difficulty).string()});
      ASSERT_EQ(run.exitCode, 0) << run.err;
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Parses the files anew on every call, so each caller owns its copy of the level.
  static Level Get(const std::string& difficulty) { return ReadLevel(dir_->path() / difficulty, "Clip"); }

  // Static because the suite's setup runs before any fixture object exists. A pointer lets setup
  // and teardown decide when the folder is made and released.
  static TempDir* dir_;
  static std::string clip_;
};
TempDir* LevelgenClipTest::dir_ = nullptr;
std::string LevelgenClipTest::clip_;

TEST_F(LevelgenClipTest, FilesKeepTheLevelFormat) {
  // The clip was made with --seconds 40, so the road's last row must stand at exactly 40000.
  const int lengthMs = 40000;
  for (const char* difficulty : {"easy", "normal", "hard"}) {
    SCOPED_TRACE(difficulty);
    Level l = Get(difficulty);
    ASSERT_TRUE(l.notes.is_array());
    // Starting at -1 lets a first row at time 0 pass the strict comparison below. The same
    // comparison fails for two rows that share a time.
    int previous = -1;
    for (const Json& row : l.notes) {
      ASSERT_GE(row.size(), 6u);
      const int t = NumberParse::ParseInt(JsonText::CellText(row[0]));
      EXPECT_GT(t, previous) << "rows sorted, one per moment";
      EXPECT_LE(t, lengthMs);
      previous = t;
      for (size_t lane = 1; lane <= 5; ++lane) {
        // Allowed are 0 for an empty lane, the catchable 1 and 2, and 5 to 10. A 3, a 4 or
        // anything above 10 fails.
        const int type = NumberParse::ParseInt(JsonText::CellText(row[lane]));
        EXPECT_TRUE(type == 0 || Catchable(type) || (type >= 5 && type <= 10)) << type;
      }
    }
    // Two rows are the least that can hold both the start at 0 and the end at the song's length,
    // and front() and back() below need a row to exist.
    ASSERT_GE(l.terrain.size(), 2u);
    EXPECT_EQ(l.terrain.front()[0].get<int>(), 0);
    EXPECT_EQ(l.terrain.back()[0].get<int>(), lengthMs) << "the road ends with the song";
    for (const Json& row : l.terrain) {
      EXPECT_EQ(row.size(), 6u);
      EXPECT_GE(row[1].get<int>(), 1);
      EXPECT_LE(row[1].get<int>(), 5);
    }
  }
}

TEST_F(LevelgenClipTest, EveryNoteCanBeReachedAndEveryObstacleAvoided) {
  for (const char* difficulty : {"easy", "normal", "hard"}) {
    SCOPED_TRACE(difficulty);
    const DifficultyRules& rules = *DifficultyRules::Find(difficulty);
    Level l = Get(difficulty);
    // Keeps the file's row order, which is time order as long as the rows are sorted. The gaps
    // computed below depend on that.
    std::vector<Cell> path;
    // Obstacles per row time. Four in a row still leave one lane open; the fifth closes the row.
    std::map<int, int> obstaclesPerRow;
    for (const Cell& c : l.objects) {
      if (Catchable(c.type)) path.push_back(c);
      if (c.type >= 5 && c.type <= 10) ++obstaclesPerRow[c.time];
    }
    // The pair checks below start at the second note, so a nearly empty level would pass them
    // without proving anything. This makes sure there is something to check.
    ASSERT_GT(path.size(), 20u);
    for (auto& [t, n] : obstaclesPerRow) EXPECT_LT(n, 5) << "row at " << t << " blocks every lane";
    for (size_t k = 1; k < path.size(); ++k) {
      // The rules tie the time between two notes to the lanes crossed. A step from lane 2 to lane
      // 4 is a change of 2, which must not exceed maxJump and must be given at least
      // NeededGapMs(2) milliseconds.
      const int change = std::abs(path[k].lane - path[k - 1].lane);
      const int gap = path[k].time - path[k - 1].time;
      EXPECT_LE(change, rules.maxJump) << path[k].time;
      EXPECT_GE(gap, rules.NeededGapMs(change)) << path[k].time;
    }
    // Following the notes never meets an obstacle: none lies on the lanes
    // between two consecutive notes while the car crosses from one to the other.
    for (const Cell& o : l.objects) {
      if (!StaticObstacle(o.type)) continue;
      for (size_t k = 1; k < path.size(); ++k) {
        // Only pairs whose span comes within 250 ms of the obstacle matter. For an obstacle at
        // 5000, a pair at 4600 and 4700 is skipped because its later note is before 4750, while a
        // pair at 4600 and 4900 is checked.
        if (path[k].time < o.time - 250 || path[k - 1].time > o.time + 250) continue;
        // Both end lanes count as used. Going from lane 4 to lane 2 gives lo 2 and hi 4, so an
        // obstacle in lane 2, 3 or 4 fails and one in lane 1 or 5 is fine.
        const int lo = std::min(path[k].lane, path[k - 1].lane), hi = std::max(path[k].lane, path[k - 1].lane);
        EXPECT_FALSE(o.lane >= lo && o.lane <= hi) << "obstacle at " << o.time << " lane " << o.lane;
      }
    }
  }
}

TEST_F(LevelgenClipTest, HarderLevelsAreBusier) {
  // Counts either obstacles, meaning type 5 and up, or catchable notes; each matching cell adds
  // one.
  auto count = [](const Level& l, bool obstacles) {
    int n = 0;
    for (const Cell& c : l.objects) n += obstacles ? (c.type >= 5) : Catchable(c.type);
    return n;
  };
  Level easy = Get("easy"), normal = Get("normal"), hard = Get("hard");
  // Notes must grow strictly from one difficulty to the next. Obstacles are only compared between
  // easy and hard, and may be equal.
  EXPECT_LT(count(easy, false), count(normal, false));
  EXPECT_LT(count(normal, false), count(hard, false));
  EXPECT_LE(count(easy, true), count(hard, true));
}

TEST_F(LevelgenClipTest, RecordHoldsTheSeventeenValues) {
  Level l = Get("normal");
  ASSERT_TRUE(l.record.is_array());
  ASSERT_EQ(l.record.size(), 17u);
  // Numbers in the record are strings too, which is why the length below is compared with "40000"
  // and the tempo is parsed before it is compared.
  for (const Json& v : l.record) EXPECT_TRUE(v.is_string());
  EXPECT_EQ(l.record[0], "2007");
  EXPECT_EQ(l.record[1], "Clip");
  EXPECT_EQ(l.record[3], "normal");
  // The tempo is measured from the audio, so it may be off by half a beat per minute: 127.5 to
  // 128.5 passes.
  EXPECT_NEAR(NumberParse::ParseFloat(l.record[10].get<std::string>()), 128.0f, 0.5f) << "tempo found";
  EXPECT_EQ(l.record[11], "0");
  EXPECT_EQ(l.record[12], "40000") << "EndTime is the audio's length";
  EXPECT_EQ(l.record[13], "normal");
  EXPECT_EQ(l.record[16], "1");
}

TEST(LevelgenTest, ReadsWavAndRefusesBadInput) {
  TempDir dir;
  // Another song than the clip's, cut to 12 seconds, so the expected EndTime is 12000. Its tempo
  // gets a wider tolerance of one beat per minute.
  const auto& song = tools::synth::SongLibrary::Songs()[4];
  tools::synth::Score score = tools::synth::Composer(song).Compose();
  tools::synth::StereoBuffer audio = tools::synth::SongRenderer(song).Render(score, 12.0);
  const std::string wav = (dir.path() / "clip.wav").string();
  std::string error;
  ASSERT_TRUE(tools::synth::AudioFileWriter::WriteWav(wav, audio, false, error)) << error;
  // Neither --difficulty nor --level-id is given, so this run also shows that both may be left
  // out.
  ToolRun ok = RunTool({"levelgen", wav, "--name", "Wav_1", dir.str()});
  ASSERT_EQ(ok.exitCode, 0) << ok.err;
  Level l = ReadLevel(dir.path(), "Wav_1");
  EXPECT_EQ(l.record[12], "12000");
  EXPECT_NEAR(NumberParse::ParseFloat(l.record[10].get<std::string>()), 140.0f, 1.0f);

  // A properly written WAV with nothing to build a level from, as opposed to the junk file, which
  // is no audio at all.
  const std::string silent = (dir.path() / "silent.wav").string();
  ASSERT_TRUE(tools::synth::AudioFileWriter::WriteWav(silent, tools::synth::StereoBuffer(8 * 44100), true, error));
  const std::string junk = (dir.path() / "junk.mp3").string();
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(junk, std::string(5000, 'x')));
  // The exit code tells the two kinds of failure apart: 1 when the audio cannot be used, 2 when
  // the command line is wrong, such as a name with a path in it, an unknown difficulty, an id that
  // is not a number, or no name.
  const std::vector<std::pair<std::vector<std::string>, int>> cases{
      {{"levelgen", (dir.path() / "missing.mp3").string(), "--name", "A", dir.str()}, 1},
      {{"levelgen", junk, "--name", "A", dir.str()}, 1},
      {{"levelgen", silent, "--name", "A", dir.str()}, 1},
      {{"levelgen", wav, "--name", "../escape", dir.str()}, 2},
      {{"levelgen", wav, "--name", "a/b", dir.str()}, 2},
      {{"levelgen", wav, "--name", "A", "--difficulty", "insane", dir.str()}, 2},
      {{"levelgen", wav, "--name", "A", "--level-id", "12x", dir.str()}, 2},
      {{"levelgen", wav, dir.str()}, 2},
  };
  for (const auto& [args, code] : cases) {
    ToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, code) << args[1] << " " << args[3];
    EXPECT_FALSE(run.err.empty());
  }
  // "../escape" would have put its notes file beside the temporary folder. The cases named "A"
  // share one file name, so the second check covers them together: none may leave a notes file
  // behind.
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape-hard.json"));
  EXPECT_FALSE(fs::exists(dir.path() / "A-hard.json"));
}

TEST(LevelgenTest, CheckCatchesLevelsThatBreakTheRules) {
  const DifficultyRules& normal = *DifficultyRules::Find("normal");
  // The road ends at 10000, the same length that is passed to Check, so any problem reported for
  // the cases comes from their notes.
  const Json terrain = Json::parse(R"([[0,1,0,0,0,0],[10000,1,0,0,2,0]])");
  // A null problem means the notes must pass. Otherwise the text is a part of the message that
  // must be among those reported.
  struct Case {
    const char* notes;
    const char* problem;
  };
  // One lane in 500 ms is enough on normal, but one lane in 150 ms is not, nor is lane 1 to lane 5
  // in 200 ms. In the "in the notes' way" case the obstacle stands in the note's own lane 100 ms
  // after it.
  const Case cases[] = {
      {R"([["3000","0","0","1","0","0"],["3500","0","0","0","1","0"]])", nullptr},
      {R"([["3000","5","6","7","5","6"]])", "block every lane"},
      {R"([["3000","1","0","0","0","0"],["3200","0","0","0","0","1"]])", "lanes from the last one"},
      {R"([["3000","0","0","1","0","0"],["3150","0","0","0","1","0"]])", "lanes from the last one"},
      {R"([["3000","0","0","1","0","0"],["3600","0","0","0","0","1"],["3300","0","1","0","0","0"]])", "not sorted"},
      {R"([["3000","0","0","1","0","0"],["3100","0","0","6","0","0"]])", "in the notes' way"},
      {R"([["3000","0","0","1","0","0"]])", nullptr},
      {R"([["3000","0","1","0"]])", "fewer than 6 cells"},
  };
  for (const Case& c : cases) {
    auto problems = LevelFiles::Check(Json::parse(c.notes), terrain, 10000, normal);
    if (!c.problem) {
      EXPECT_TRUE(problems.empty()) << c.notes << ": " << (problems.empty() ? "" : problems[0]);
      continue;
    }
    bool found = false;
    // Other problems may be reported alongside; it is enough that one of them contains the
    // expected text.
    for (const auto& p : problems) found = found || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.notes << " should report \"" << c.problem << "\"";
  }
  // The same single note passes in the table above, so here the road, which ends at 9000 instead
  // of 10000, is the only thing to object to.
  EXPECT_FALSE(LevelFiles::Check(Json::parse(R"([["3000","0","0","1","0","0"]])"),
                                 Json::parse(R"([[0,1,0,0,0,0],[9000,1,0,0,2,0]])"), 10000, normal)
                   .empty())
      << "a road that stops before the song ends";
}

// The built-in levels of the demo songs: generated at build time from the full songs.
class BuiltLevelTest : public EngineTest {};

TEST_F(BuiltLevelTest, DemoLevelsOpenThroughTheGameLoader) {
  for (const auto& song : tools::synth::SongLibrary::Songs()) {
    for (const char* suffix : {"-hard", "-terrain"}) {
      // Both are read right after the call, so this relies on the callback running before the
      // loader returns. If it did not run, ok would stay false and the test would fail.
      bool ok = false;
      size_t rows = 0;
      DataManager::LoadConfigDataFromLocal("Level/" + song.name + suffix, [&](const Json& doc, bool success) {
        ok = success;
        rows = doc.is_array() ? doc.size() : 0;
      });
      EXPECT_TRUE(ok) << song.name << suffix;
      EXPECT_GT(rows, 50u) << song.name << suffix;
    }
  }
}

TEST_F(BuiltLevelTest, QuietPassagesAreCalmer) {
  // NeonSkyline's break (eight bars of pads) against its drops.
  const auto& song = tools::synth::SongLibrary::Songs()[0];
  // The score is composed again only for its section times; the notes come from the built MP3. The
  // comparison holds only while both describe the same arrangement.
  tools::synth::Score score = tools::synth::Composer(song).Compose();
  TempDir dir;
  ToolRun run = RunTool({"levelgen", Settings::Get().resourcesDir + "/Musics/NeonSkyline.mp3", "--name", "Neon",
                         "--difficulty", "hard", dir.str()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Level l = ReadLevel(dir.path(), "Neon");
  double breakSeconds = 0, dropSeconds = 0;
  int breakNotes = 0, dropNotes = 0, breakObstacles = 0, dropObstacles = 0;
  for (const auto& s : score.sections) {
    // Only breaks and drops are compared. Other sections add neither time nor objects to the
    // totals.
    if (s.kind != tools::synth::Section::Break && s.kind != tools::synth::Section::Drop) continue;
    const bool quiet = s.kind == tools::synth::Section::Break;
    // Skip the first bar: the loudness of a passage is judged over a bar.
    const double from = s.start + 2.0, to = s.end;
    (quiet ? breakSeconds : dropSeconds) += to - from;
    for (const Cell& c : l.objects) {
      // Section times are in seconds and cell times in milliseconds. The end is exclusive, so an
      // object on the border of two sections is not counted in the earlier one.
      if (c.time < from * 1000 || c.time >= to * 1000) continue;
      if (Catchable(c.type)) ++(quiet ? breakNotes : dropNotes);
      else ++(quiet ? breakObstacles : dropObstacles);
    }
  }
  ASSERT_GT(breakSeconds, 0);
  // Compared per second because the passages differ in length. If the drops hold 3 notes a second,
  // the break must stay below 2.4.
  EXPECT_LT(breakNotes / breakSeconds, 0.8 * dropNotes / dropSeconds);
  EXPECT_EQ(breakObstacles, 0);
  EXPECT_GT(dropObstacles, 0);
}

// The game makes a song's hard level with levelgen's hard reach.
TEST(Levelgen, TheGamesHardLevelsKeepLevelgensHardReach) {
  // The game and the tool each keep their own copy of these numbers. Changing one side alone makes
  // this fail.
  const DifficultyRules& hard = *DifficultyRules::Find("hard");
  const LevelVariant::Reach& reach = LevelVariant::kHardReach;
  EXPECT_EQ(reach.reactMs, hard.reactMs);
  EXPECT_EQ(reach.perLaneMs, hard.perLaneMs);
  EXPECT_EQ(reach.maxJump, hard.maxJump);
  // Four is the widest change possible between lanes 1 and 5, so the two gap formulas are compared
  // over their whole range.
  for (int lanes = 0; lanes <= 4; ++lanes) EXPECT_EQ(reach.NeededGapMs(lanes), hard.NeededGapMs(lanes)) << lanes;
}

}  // namespace
}  // namespace tempodash::test
