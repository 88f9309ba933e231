// The song synthesiser, the sound effects and the built song content.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <map>
#include <set>

#include "ToolTestSupport.h"
#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/MusicName.h"
#include "core/Settings.h"
#include "data/SongData.h"
#include "engine/io/Resources.h"
#include "tests/support/TestEnvironment.h"
#include "tools/levelgen/LevelFiles.h"
#include "tools/synth/Composer.h"
#include "tools/synth/Harmony.h"
#include "tools/synth/SongLibrary.h"

namespace tempodash::test {
namespace {

using tools::synth::Composer;
using tools::synth::SongLibrary;

// Whole files are compared, so a random seed taken from the clock, or a time written into the MP3,
// would break this. The third song shows that the output does depend on the song.
TEST(SynthTest, SameSongGivesTheSameBytesEveryTime) {
  TempDir dir;
  const std::string a = (dir.path() / "a.mp3").string(), b = (dir.path() / "b.mp3").string(),
                    other = (dir.path() / "other.mp3").string();
  ASSERT_EQ(RunTool({"synth", "--song", "NeonSkyline", "--seconds", "3", a}).exitCode, 0);
  ASSERT_EQ(RunTool({"synth", "--song", "NeonSkyline", "--seconds", "3", b}).exitCode, 0);
  ASSERT_EQ(RunTool({"synth", "--song", "EmberRush", "--seconds", "3", other}).exitCode, 0);
  const std::string bytes = ReadFile(a);
  // Keeps two empty or nearly empty files from passing as equal.
  EXPECT_GT(bytes.size(), 10000u);
  EXPECT_EQ(bytes, ReadFile(b));
  EXPECT_NE(bytes, ReadFile(other));
}

// MP3 stores blocks of 1152 samples, and neither length fills a whole number of them: 1.5 s is
// 66150 samples, or 57.4 blocks. The exact count comes back only if the file records the encoder's
// delay and padding.
TEST(SynthTest, Mp3LengthReadsBackToTheSample) {
  TempDir dir;
  for (double seconds : {1.5, 4.25}) {
    const std::string path = (dir.path() / "cut.mp3").string();
    ASSERT_EQ(RunTool({"synth", "--song", "1", "--seconds", std::to_string(seconds), path}).exitCode, 0);
    long rate = 0;
    EXPECT_EQ(Mp3Frames(path, &rate), std::lround(seconds * 44100)) << seconds;
    EXPECT_EQ(rate, 44100);
  }
}

TEST(SynthTest, BadRequestsAreRefused) {
  TempDir dir;
  const std::string out = (dir.path() / "x.mp3").string();
  // One fault each: no song, an unknown name, an index past the end, a negative length, and a
  // length that isn't a number. The last two use song 0, so only the length can be to blame.
  const std::vector<std::vector<std::string>> cases{
      {"synth", out},
      {"synth", "--song", "NoSuchSong", out},
      {"synth", "--song", "99", out},
      {"synth", "--song", "0", "--seconds", "-2", out},
      {"synth", "--song", "0", "--seconds", "soon", out},
  };
  for (const auto& args : cases) {
    ToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, 2) << args.back();
    EXPECT_FALSE(run.err.empty());
  }
  // All cases share this path, so one check after the loop covers them all.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(SynthTest, DemoSongsDifferInTempoKeyAndLength) {
  const auto& songs = SongLibrary::Songs();
  ASSERT_GE(songs.size(), 6u);
  std::set<std::string> names, keys;
  std::set<double> tempos;
  for (const auto& song : songs) {
    // The name becomes part of file names, such as Musics/<name>.mp3, so it must pass the level
    // files' own rule.
    EXPECT_TRUE(tools::levelgen::LevelFiles::ValidName(song.name)) << song.name;
    names.insert(song.name);
    keys.insert(song.keyName);
    tempos.insert(song.bpm);
    EXPECT_GE(song.bpm, 88.0);
    EXPECT_LE(song.bpm, 175.0);
    // The length comes from the composed score, in seconds, without rendering any audio.
    const double length = Composer(song).Compose().length;
    EXPECT_GE(length, 60.0) << song.name;
    EXPECT_LE(length, 150.0) << song.name;
  }
  // Sets drop duplicates, so equal sizes mean that no two songs share a name or a tempo. Keys may
  // repeat as long as five differ.
  EXPECT_EQ(names.size(), songs.size());
  EXPECT_EQ(tempos.size(), songs.size());
  EXPECT_GE(keys.size(), 5u);
}

TEST(SynthTest, HarmonyBuildsDiatonicChords) {
  tools::synth::Harmony aMinor(57, tools::synth::Mode::Minor);
  // Degrees count scale steps from the root, 57, with seven to the octave: 7 is 57 + 12 = 69.
  // Below the root they must round down: -1 is degree 6 an octave lower, 67 - 12 = 55.
  const std::pair<int, int> notes[] = {{0, 57}, {2, 60}, {4, 64}, {6, 67}, {7, 69}, {-1, 55}, {-7, 45}};
  for (auto [degree, midi] : notes) EXPECT_EQ(aMinor.Note(degree), midi) << degree;
  EXPECT_EQ(aMinor.Voicing(5, false, 53), (std::vector<int>{53, 57, 60}));  // F major in close position
  // The last argument is the lowest note allowed. E at 52 is under 53, so it moves up to 64 and
  // the chord starts on G, 55.
  EXPECT_EQ(aMinor.Voicing(4, true, 53), (std::vector<int>{55, 59, 62, 64}));  // E minor seventh
  EXPECT_EQ(aMinor.BassNote(6, 36), 43);  // G2
  // The chord on 0 has degrees 0, 2 and 4. Degree 1 is as near to 0 as to 2, and 3 as near to 2 as
  // to 4; a tie goes to the lower one.
  EXPECT_EQ(aMinor.NearestChordTone(1, 0), 0);
  EXPECT_EQ(aMinor.NearestChordTone(3, 0), 2);
}

TEST(SynthTest, EveryComposedNoteStaysInTheSongsKey) {
  for (const auto& song : SongLibrary::Songs()) {
    tools::synth::Harmony key(song.root, song.mode);
    std::set<int> pitchClasses;
    // Seven degrees cover one octave, and the remainder by 12 drops the octave, so a note in any
    // register can be looked up.
    for (int d = 0; d < 7; ++d) pitchClasses.insert(key.Note(d) % 12);
    tools::synth::Score score = Composer(song).Compose();
    for (const auto* track : {&score.lead, &score.pad, &score.bass, &score.arp}) {
      // An empty track would skip the loop below and pass with nothing checked.
      ASSERT_FALSE(track->empty()) << song.name;
      for (const auto& n : *track) {
        EXPECT_TRUE(pitchClasses.count(n.midi % 12)) << song.name << " plays " << n.midi;
        EXPECT_GE(n.start, 0.0);
        // There is no tolerance: a note may end exactly with the song but not ring past it, where
        // the audio stops.
        EXPECT_LE(n.start + n.length, score.length) << song.name;
      }
    }
    EXPECT_GT(score.kicks.size(), 50u) << song.name << " needs a clear beat";
  }
}

// The build's resources: songs, previews, covers and sounds made by the content build.
class BuiltContentTest : public EngineTest {
 protected:
  std::string Resource(const std::string& rel) { return Settings::Get().resourcesDir + "/" + rel; }
};

TEST_F(BuiltContentTest, EverySongHasAudioPreviewAndCover) {
  // Covers are found by song id (level id modulo 1000), as the song list gives it.
  std::map<std::string, int> songIds;
  Json list =
      JsonText::Parse(AESUtils::AESDecrypt(ReadFile(Resource("GameData/SongList_v2.json")), GameConfig::aesKey()));
  for (const Json& record : list) songIds[SongData(record).SongName()] = SongData(record).SongID();
  std::set<std::string> covers;
  for (const auto& song : SongLibrary::Songs()) {
    // Must come before the `songIds[...]` lookup below, which would insert 0 for an unknown name
    // and go looking for Pictures/0.png.
    ASSERT_TRUE(songIds.count(song.name)) << song.name << " is missing from the built-in song list";
    const double length = Composer(song).Compose().length;
    EXPECT_EQ(Mp3Frames(Resource("Musics/" + song.name + ".mp3")), std::lround(length * 44100)) << song.name;
    const long preview = Mp3Frames(Resource("Songs/" + song.name + ".mp3"));
    // An unreadable preview gives -1 frames and so fails this lower bound as well.
    EXPECT_GE(preview, 15 * 44100) << song.name;
    EXPECT_LE(preview, 30 * 44100) << song.name;
    const std::string png = ReadFile(Resource("Pictures/" + std::to_string(songIds[song.name]) + ".png"));
    int w = 0, h = 0, channels = 0;
    // Reads the size from the image header without decoding the pixels.
    ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w,
                                      &h, &channels))
        << song.name;
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 512);
    covers.insert(png);
  }
  // The set holds whole files, so two songs with identical pictures make it smaller than the song
  // list.
  EXPECT_EQ(covers.size(), SongLibrary::Songs().size());
}

TEST_F(BuiltContentTest, EverySoundNameHasItsOwnShortClip) {
  std::set<std::string> clips;
  for (const char* name : MusicName::AllClips) {
    const std::string rel = std::string("Sounds/") + name;
    auto file = engine::Resources::FilePath(rel);
    ASSERT_TRUE(file.has_value()) << rel;
    // This one is an MP3 of 30 to 60 s, while the others are short WAVs. It leaves the loop here
    // and never enters `clips`.
    if (std::string(name) == MusicName::bgm) {
      const long frames = Mp3Frames(file->string());
      EXPECT_GE(frames, 30 * 44100);
      EXPECT_LE(frames, 60 * 44100);
      continue;
    }
    const std::string wav = ReadFile(file->string());
    // Has to stop the test: with fewer than 44 bytes the unsigned subtraction below would wrap
    // round to a huge length.
    ASSERT_GT(wav.size(), 44u) << name;
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // Counts a 44-byte header, then 2 bytes a sample at 44100 Hz mono: 88200 bytes of data are one
    // second.
    const double seconds = static_cast<double>(wav.size() - 44) / (2 * 44100);
    EXPECT_GT(seconds, 0.03) << name;
    EXPECT_LT(seconds, 3.0) << name;
    clips.insert(wav);
  }
  // One less than the number of names, because `bgm` was skipped above.
  EXPECT_EQ(clips.size(), MusicName::AllClips.size() - 1) << "two sound names share a clip";
}

}  // namespace
}  // namespace tempodash::test
