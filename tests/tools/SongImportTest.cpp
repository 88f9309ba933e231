// `tempodash --headless --import`: the player's own song goes into the data
// folder and the song list, and plays; bad files are refused with a message
// and leave neither a song in the list nor a stray file.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>

#include "ToolTestSupport.h"
#include "core/JsonText.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/FileUtil.h"
#include "import/SongImporter.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

// Mono audio at 8 kHz in `format`.
void WriteSamples(const fs::path& path, int format, const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = format;
  SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
  // ASSERT_NE returns from this helper only, so a caller carries on after a failed open, though
  // the test is marked as failed. It also obliges the helper to return void.
  ASSERT_NE(f, nullptr);
  // The count is in items, not frames; the two agree here because the audio is mono.
  sf_write_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
}

// `seconds` at 8 kHz of a beat at 120 BPM, or of silence.
std::vector<float> BeatSamples(double seconds, bool silent) {
  std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.0f);
  if (!silent)
    for (size_t i = 0; i < samples.size(); ++i) {
      // `inBeat` starts again from 0 every 0.5 s, which is what makes the tempo 120 BPM: at t =
      // 1.3 it is 0.3.
      const double t = static_cast<double>(i) / 8000.0, inBeat = std::fmod(t, 0.5);
      // A steady 220 Hz tone lies under an 80 Hz thump that has faded to about 4% after 0.1 s. The
      // two peaks add up to at most 0.9, so the 16-bit formats don't clip.
      samples[i] = static_cast<float>(0.2 * std::sin(2 * 3.14159265 * 220 * t) +
                                      0.7 * std::exp(-inBeat / 0.03) * std::sin(2 * 3.14159265 * 80 * t));
    }
  return samples;
}

// A 16-bit WAV of BeatSamples.
void WriteWav(const fs::path& path, double seconds, bool silent) {
  WriteSamples(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, BeatSamples(seconds, silent));
}

// Each call is a new process, so calls share nothing but the `data` folder: using the same folder
// again acts like the next launch by the same player.
ProcessResult Game(const std::vector<std::string>& args, const fs::path& data) {
  std::vector<std::string> argv = {GameProgramPath(), "--headless"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back("--data-dir");
  argv.push_back(data.string());
  return RunProcess(argv);
}

// Finds the last character that isn't a newline, then parses from just after the newline before
// it. For "log\n{}\n" those are at 5 and 3, so parsing starts at 4 and the log line is ignored.
Json LastLine(const std::string& out) {
  const size_t end = out.find_last_not_of('\n');
  const size_t start = out.rfind('\n', end);
  return JsonText::Parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1));
}

// Asks a fresh launch for its list rather than trusting what the import printed, so a song counts
// only if it was saved. The level id tells imported songs from the rest.
Json Mine(const fs::path& data) {
  Json mine = Json::array();
  for (const Json& song : LastLine(Game({"--list-songs"}, data).out))
    if (SongImporter::IsMine(song["LevelID"].get<int>())) mine.push_back(song);
  return mine;
}

// The steps build on one data folder and must keep their order: import, list, play, then import
// again.
TEST(SongImport, AddsThePlayersSongWhichThenPlaysWithoutAMiss) {
  TempDir dir;
  const fs::path data = dir.path() / "data";
  const fs::path song = dir.path() / "My Band - Fast One!.wav";
  WriteWav(song, 40.0, false);
  ProcessResult r = Game({"--import", song.string(), "--difficulty", "hard"}, data);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json record = LastLine(r.out);
  const std::string name = record["SongName"];
  // Spaces turn into underscores, the hyphen stays, and the "!" at the end leaves nothing behind.
  EXPECT_EQ(name, "My_Band_-_Fast_One");
  EXPECT_TRUE(record["Mine"].get<bool>());
  // The WAV carries no tempo, so it has to be worked out from the sound; anything from 118.5 to
  // 121.5 passes.
  EXPECT_NEAR(record["SongBPM"].get<double>(), 120.0, 1.5);
  // In milliseconds: 320000 samples at 8 kHz are 40 s.
  EXPECT_EQ(record["EndTime"], 40000);

  const Json mine = Mine(data);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]["SongName"], name);
  EXPECT_TRUE(mine[0]["Stored"].get<bool>());
  EXPECT_TRUE(fs::exists(data / (name + ".wav")));
  // Stored as downloaded levels are: in the data-file envelope, not plain JSON.
  EXPECT_NE(ReadFile((data / "Level" / (name + "-hard.json")).string()).front(), '[');

  r = Game({"--autoplay", "--song", name}, data);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json run = LastLine(r.out);
  EXPECT_EQ(run["state"], "Win");
  EXPECT_EQ(run["misses"], 0);
  // Its row's easy and hard, made from that level, are won too.
  const int notes = run["maxCombo"].get<int>() - run["stars"].get<int>();
  for (const char* difficulty : {"easy", "hard"}) {
    r = Game({"--autoplay", "--song", name, "--difficulty", difficulty}, data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json other = LastLine(r.out);
    EXPECT_EQ(other["state"], "Win") << difficulty;
    EXPECT_EQ(other["misses"], 0) << difficulty;
    // Stars are taken off the best combo here as they are for `notes`, so a different number of
    // stars can't sway the comparison.
    const int otherNotes = other["maxCombo"].get<int>() - other["stars"].get<int>();
    // Both bounds are strict: the run without --difficulty must lie between the two, and a level
    // merely copied to another difficulty fails.
    if (std::string(difficulty) == "easy") EXPECT_LT(otherNotes, notes);
    else EXPECT_GT(otherNotes, notes);
  }

  // No --difficulty this time: the song is refused as already there although the arguments differ
  // from the first import.
  r = Game({"--import", song.string()}, data);
  EXPECT_EQ(r.exitCode, 1) << "the same song twice";
  EXPECT_NE(r.err.find("already in the song list"), std::string::npos) << r.err;
  EXPECT_EQ(Mine(data).size(), 1u);
}

TEST(SongImport, RefusesBadFilesAndLeavesNoHalfMadeSong) {
  TempDir dir;
  const fs::path ogg = dir.path() / "whole.ogg";
  // 20 s of tone, written out as a whole Ogg file only so that cut.ogg can be made from its start.
  std::vector<float> tone(8000 * 20);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
  WriteSamples(ogg, SF_FORMAT_OGG | SF_FORMAT_VORBIS, tone);
  // `make` writes the bad file at the path it is given, and `says` is a piece of the message the
  // refusal must print.
  struct Case {
    const char* file;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  // Each file is bad in one way. cut.ogg keeps the first 200 bytes, so it starts like a real Ogg
  // file and a look at the signature alone would accept it. missing.wav has an empty `make`, so
  // nothing is written.
  const Case cases[] = {
      {"notes.mp3", [](const fs::path& p) { engine::FileUtil::WriteAtomic(p, "just some text, no song"); },
       "not an MP3, WAV, OGG or FLAC"},
      {"cut.ogg", [&](const fs::path& p) { engine::FileUtil::WriteAtomic(p, ReadFile(ogg.string()).substr(0, 200)); },
       "not an MP3, WAV, OGG or FLAC"},
      {"quiet.wav", [](const fs::path& p) { WriteWav(p, 30.0, true); }, "silent"},
      {"short.wav", [](const fs::path& p) { WriteWav(p, 3.0, false); }, "too short"},
      {"long.wav", [](const fs::path& p) { WriteWav(p, 20.0 * 60.0, false); }, "too long"},
      {"missing.wav", [](const fs::path&) {}, "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A data folder for each case, so a leftover can be traced to the file that caused it.
    const fs::path data = dir.path() / (std::string("data-") + c.file);
    const fs::path file = dir.path() / c.file;
    c.make(file);
    const ProcessResult r = Game({"--import", file.string()}, data);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(Mine(data).empty());
    // The iterator throws if `data` doesn't exist, so this relies on the launches above having
    // created it. Empty folders and the preferences database may stay; a partial audio, level or
    // temporary file fails.
    for (const auto& entry : fs::recursive_directory_iterator(data))
      EXPECT_TRUE(entry.is_directory() || entry.path().filename() == "PlayerPrefs.sqlite") << entry.path();
  }
}

// The game plays a song from an MP3 or a 16-bit PCM WAV: OGG, FLAC and other
// WAVs are kept as such a WAV, whose length the game's clip reads as the song's.
TEST(SongImport, OtherFormatsAreKeptAsAWavTheGamePlays) {
  TempDir dir;
  const struct {
    const char* file;
    int format;
  } cases[] = {
      {"Vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
      {"Lossless.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"Float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path data = dir.path() / (std::string("data-") + c.file);
    const fs::path file = dir.path() / c.file;
    WriteSamples(file, c.format, BeatSamples(30.0, false));
    const ProcessResult r = Game({"--import", file.string()}, data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string name = LastLine(r.out)["SongName"];
    EXPECT_FALSE(fs::exists(data / (name + ".mp3")));
    const auto clip = engine::AudioClip::FromFile(data / (name + ".wav"));
    ASSERT_NE(clip, nullptr) << "the game reads the stored audio";
    // The tolerance is 80 samples at the source's 8 kHz, so codec padding kept as part of the
    // song, or a lost tail, shows up here.
    EXPECT_NEAR(clip->length(), 30.0, 0.01);
  }
}

// Neither file exists, yet the exit code is 2 and not the 1 that a missing file gives: the number
// of files is checked first.
TEST(SongImport, WithoutAWindowItTakesOneFile) {
  TempDir dir;
  const ProcessResult r = Game({"--import", "a.wav", "b.wav"}, dir.path() / "data");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--headless --import takes one file"), std::string::npos) << r.err;
}

// A run of unsuitable characters becomes one underscore, and none is left at the start. "Ü" is
// dropped there, while "ï", two bytes in UTF-8, becomes a single "_". A leading "-" goes too, but
// later ones stay. When nothing usable remains, the name is "MySong".
TEST(SongImport, SongNamesStayInsideTheirFolder) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {{"../../etc/passwd", "etc_passwd"},
               {"..", "MySong"},
               {"Ünïcode Song", "n_code_Song"},
               {"a/b\\c", "a_b_c"},
               {"", "MySong"},
               {"-rf --all", "rf_--all"}};
  for (const auto& c : cases) EXPECT_EQ(SongImporter::SongNameFor(c.text), c.name) << c.text;
}

}  // namespace
}  // namespace tempodash::test
