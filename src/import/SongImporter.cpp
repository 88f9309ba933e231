/*
 * Turns a song file into a playable level in the data folder. Import checks and decodes the file,
 * takes a name and a level id that the current song list leaves free, and has the level and cover
 * made. It then stages all output files and renames them into place, with the song list last, so
 * the list names the song only once its files are there. Failures, thrown ones included, come back
 * as a Result with an error text.
 */
#include "import/SongImporter.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/AESUtils.h"
#include "core/ContentServer.h"
#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "import/SongCover.h"
#include "tools/levelgen/AudioDecoder.h"
#include "tools/levelgen/LevelBuilder.h"

namespace tempodash {

namespace fs = std::filesystem;
using namespace tools::levelgen;

namespace {

// The song list the game would load now: the stored copy when it reads, else the built-in list.
Json CurrentSongList() {
  Json list = Json::array();
  bool loaded = false;
  const std::string stored = GameConfig::songlistPatch();
  if (engine::FileUtil::Exists(stored)) {
    try {
      // A stored list that throws while being read, or is not an array, counts as not loaded and
      // gives way to the built-in one.
      list = DataManager::DecryptDocument(*engine::FileUtil::ReadAll(stored));
      loaded = list.is_array();
    } catch (const std::exception&) {
      loaded = false;
    }
  }
  if (!loaded) {
    list = Json::array();
    DataManager::LoadConfigTextFromLocal(GameConfig::songlistLocalPatch, [&](const std::string& text, bool success) {
      if (success) list = JsonText::Parse(text);
    });
  }
  return list.is_array() ? list : Json::array();
}

// A missing cell reads as empty text, so short or malformed rows need no special case in the
// callers.
std::string Cell(const Json& record, size_t i) {
  return record.is_array() && record.size() > i ? JsonText::CellText(record[i]) : std::string();
}

// Loud parts of the song, by the 90th percentile of 50 ms windows: near zero for silence.
double LoudLevel(const MonoAudio& audio) {
  // At 44100 Hz a window is 2205 samples. The floor of 1 keeps the loop below advancing at very
  // low rates.
  const size_t window = static_cast<size_t>(std::max(1, audio.sampleRate / 20));
  std::vector<double> rms;
  // A tail shorter than a window is dropped; audio shorter than one window gives level 0.
  for (size_t at = 0; at + window <= audio.samples.size(); at += window) {
    double sq = 0.0;
    for (size_t i = at; i < at + window; ++i) sq += static_cast<double>(audio.samples[i]) * audio.samples[i];
    rms.push_back(std::sqrt(sq / static_cast<double>(window)));
  }
  if (rms.empty()) return 0.0;
  // Only this one element needs its sorted place: with 100 windows it is index 90. A song that is
  // loud for a fifth of its length still counts as loud, while one click in silence does not.
  std::nth_element(rms.begin(), rms.begin() + static_cast<long>(rms.size() * 9 / 10), rms.end());
  return rms[rms.size() * 9 / 10];
}

bool IsWavHeader(const std::string& b) {
  return b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0;
}

// Decided by elimination, because an MP3 may start with a tag or straight with a frame. It relies
// on the decoder having accepted the file already.
bool IsMp3(const std::string& b) {
  return !IsWavHeader(b) && !(b.size() >= 4 && (b.compare(0, 4, "OggS") == 0 || b.compare(0, 4, "fLaC") == 0));
}

// A WAV whose "fmt " chunk says plain 16-bit PCM.
bool IsPcm16Wav(const std::string& b) {
  if (!IsWavHeader(b)) return false;
  // Other chunks may stand before "fmt ", so the chunks are walked from the first one after the
  // 12-byte header.
  for (size_t at = 12; at + 8 <= b.size();) {
    // The size is little-endian. The top byte is made unsigned 32-bit before the shift so that it
    // cannot run into a sign bit.
    const uint32_t size = static_cast<uint8_t>(b[at + 4]) | static_cast<uint8_t>(b[at + 5]) << 8 |
                          static_cast<uint8_t>(b[at + 6]) << 16 |
                          static_cast<uint32_t>(static_cast<uint8_t>(b[at + 7])) << 24;
    // From the chunk start, the format tag is at byte 8 and the bits per sample at byte 22, so 24
    // bytes must be there. Any other tag, the extensible one included, answers false and the file
    // gets converted.
    if (b.compare(at, 4, "fmt ") == 0 && at + 24 <= b.size())
      return static_cast<uint8_t>(b[at + 8]) == 1 && b[at + 9] == 0 && static_cast<uint8_t>(b[at + 22]) == 16 &&
             b[at + 23] == 0;
    at += 8 + size + (size & 1);
  }
  return false;
}

// Lowest byte first, as WAV wants it: 44100 in 4 bytes is 44 AC 00 00 in hex.
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The file decoded to a 16-bit PCM WAV at its own rate and channels; nothing when it cannot be read.
std::optional<std::string> PcmWav(const std::string& path) {
  SF_INFO info{};
  // The deleter closes the file on every return path and is not run when opening failed.
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
  if (!file || info.channels < 1 || info.channels > 8 || info.samplerate <= 0) return std::nullopt;
  std::string samples;
  // libsndfile counts frames here, not single samples, so the buffer holds 4096 samples for each
  // channel.
  std::vector<short> buffer(4096 * static_cast<size_t>(info.channels));
  for (sf_count_t n; (n = sf_readf_short(file.get(), buffer.data(), 4096)) > 0;)
    samples.append(reinterpret_cast<const char*>(buffer.data()),
                   static_cast<size_t>(n) * static_cast<size_t>(info.channels) * 2);
  const uint32_t channels = static_cast<uint32_t>(info.channels), rate = static_cast<uint32_t>(info.samplerate);
  std::string wav = "RIFF";
  // The size after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data chunk's
  // header, then the samples.
  PutLe(wav, 36 + static_cast<uint32_t>(samples.size()), 4);
  wav += "WAVEfmt ";
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);
  PutLe(wav, channels, 2);
  PutLe(wav, rate, 4);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  PutLe(wav, rate * channels * 2, 4);
  PutLe(wav, channels * 2, 2);
  PutLe(wav, 16, 2);
  wav += "data";
  PutLe(wav, static_cast<uint32_t>(samples.size()), 4);
  wav += samples;
  return wav;
}

// Files written under temporary names, renamed into place together; removed if the import fails.
class StagedFiles {
 public:
  // Both lists are empty after a complete Place, so this only cleans up an import that stopped
  // midway. Temporary files already renamed are simply not found.
  ~StagedFiles() {
    std::error_code ec;
    for (const auto& [temp, final] : files_) fs::remove(temp, ec);
    for (const fs::path& p : placed_) fs::remove(p, ec);
  }
  bool Stage(const fs::path& final, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(final.parent_path(), ec);
    // The temporary file sits beside its target, so the rename stays within one file system; the
    // process id keeps two imports running at once from sharing a name.
    const fs::path temp = final.string() + ".import-" + std::to_string(::getpid());
    if (!engine::FileUtil::WriteAtomic(temp, bytes)) return false;
    files_.emplace_back(temp, final);
    return true;
  }
  // Renames in staging order; the last one staged is the commit point.
  bool Place() {
    std::error_code ec;
    for (auto& [temp, final] : files_) {
      // A failure here leaves the rest unrenamed, and the destructor then removes the leftovers
      // along with the files already placed.
      fs::rename(temp, final, ec);
      if (ec) return false;
      placed_.push_back(final);
    }
    // Emptying the lists hands the files over: the destructor has nothing left to delete.
    files_.clear();
    placed_.clear();
    return true;
  }

 private:
  std::vector<std::pair<fs::path, fs::path>> files_;
  std::vector<fs::path> placed_;
};

}  // namespace

std::string SongImporter::SongNameFor(const std::string& text) {
  std::string name;
  // Works on bytes: a run of other characters, or one multi-byte letter, becomes a single
  // underscore. "My Song (Live)!" gives "My_Song_Live". No slash or dot survives, so the result
  // can serve as a file name.
  for (unsigned char c : text) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (keep) name.push_back(static_cast<char>(c));
    else if (!name.empty() && name.back() != '_') name.push_back('_');
    // The cut comes before the trimming below, so a long title may end up a little under 40.
    if (name.size() >= 40) break;
  }
  while (!name.empty() && (name.back() == '_' || name.back() == '-')) name.pop_back();
  while (!name.empty() && name.front() == '-') name.erase(name.begin());
  return name.empty() ? "MySong" : name;
}

SongImporter::Result SongImporter::Import(const Request& request, const Progress& progress) {
  Result result;
  // Sets the reason and returns a copy of the result; ok stays false until the very last step.
  auto fail = [&](const std::string& why) {
    result.error = why;
    return result;
  };
  try {
    auto report = [&](double share, const std::string& what) {
      if (progress) progress(share, what);
    };
    const fs::path source = request.path;
    const std::string shown = source.filename().string();
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return fail("cannot import " + shown + ": no such file");
    const auto bytes = fs::file_size(source, ec);
    if (ec || bytes == 0) return fail("cannot import " + shown + ": the file is empty");
    if (static_cast<long long>(bytes) > kMaxFileBytes)
      return fail("cannot import " + shown + ": the file is too large");
    // Checked before decoding, so a wrong word costs no long wait.
    if (!DifficultyRules::Find(request.difficulty)) return fail("the difficulty is easy, normal or hard");

    report(0.0, "reading the song");
    MonoAudio audio;
    std::string error;
    if (!AudioDecoder::Decode(source.string(), audio, error))
      return fail("cannot import " + shown + ": it is not an MP3, WAV, OGG or FLAC song that can be read");
    if (audio.Seconds() < kMinSeconds)
      return fail("cannot import " + shown + ": the song is too short (at least " +
                  std::to_string(static_cast<int>(kMinSeconds)) + " s)");
    if (audio.Seconds() > kMaxSeconds)
      return fail("cannot import " + shown + ": the song is too long (at most " +
                  std::to_string(static_cast<int>(kMaxSeconds / 60)) + " minutes)");
    if (LoudLevel(audio) < 0.003) return fail("cannot import " + shown + ": the song is silent");

    // The title tag wins over the file name. Both pass through SongNameFor, so different titles
    // can meet in one name and be refused below.
    const std::string name = SongNameFor(audio.title.empty() ? source.stem().string() : audio.title);
    Json list = CurrentSongList();
    int levelId = kFirstMineLevelId;
    for (const Json& record : list) {
      if (Cell(record, 1) == name) return fail("\"" + name + "\" is already in the song list");
      int id = 0;
      try {
        // A row whose id is no number keeps id 0 instead of ending the import.
        id = std::stoi(Cell(record, 0));
      } catch (const std::exception&) {
      }
      // Goes one past the highest own id and does not fill gaps: with the first and third ids
      // taken, the new song gets the fourth.
      if (IsMine(id)) levelId = std::max(levelId, id + 1);
    }
    // Stepping past the highest own id can leave the range, which means it is used up.
    if (!IsMine(levelId)) return fail("the song list holds no room for another song of your own");

    LevelRequest level;
    level.info.levelId = levelId;
    level.info.name = name;
    level.info.artist = audio.artist.empty() ? "Me" : audio.artist;
    level.info.difficulty = request.difficulty;
    BuiltLevel built;
    // Fits the builder's own 0..1 into the stretch from 0.05 to 0.9, so the bar never jumps back:
    // half built shows 0.475.
    auto stage = [&](double share, const std::string& what) { report(0.05 + 0.85 * share, what); };
    if (!LevelBuilder::Build(audio, level, built, error, stage))
      return fail("cannot make a level of " + shown + ": " + error);

    report(0.9, "storing the song");
    const int songId = SongData(built.record).SongID();
    const std::string cover = SongCover::Png(audio, built.analysis.bpm);
    const std::string& key = GameConfig::aesKey();
    // The game plays a song's audio from an MP3 or a 16-bit PCM WAV: other files become such a WAV.
    auto audioBytes = engine::FileUtil::ReadAll(source.string());
    std::string extension = ".mp3";
    if (audioBytes && !IsMp3(*audioBytes)) {
      extension = ".wav";
      // A plain PCM WAV is stored byte for byte. When the conversion fails, audioBytes becomes
      // empty and the storing condition below reports it.
      if (!IsPcm16Wav(*audioBytes)) audioBytes = PcmWav(source.string());
    }
    // Changes only the copy in memory; the stored list is replaced when Place renames its staged
    // file.
    list.push_back(built.record);
    StagedFiles files;
    const fs::path dataDir = engine::Application::persistentDataPath();
    // The chain stops at the first failure. The song list must stay last, since its rename is what
    // makes the song visible. A cover that could not be encoded is left out and does not stop the
    // import.
    if (!audioBytes || !files.Stage(dataDir / (name + extension), *audioBytes) ||
        !files.Stage(ContentServer::NoteFileDevicePath(name), AESUtils::AESEncrypt(built.notes.dump(), key)) ||
        !files.Stage(ContentServer::TerrainFileDevicePath(name), AESUtils::AESEncrypt(built.terrain.dump(), key)) ||
        (!cover.empty() && !files.Stage(dataDir / "pictures" / (std::to_string(songId) + ".png"), cover)) ||
        !files.Stage(GameConfig::songlistPatch(), AESUtils::AESEncrypt(list.dump(), key)) || !files.Place())
      return fail("cannot store " + name + " in the data folder");

    Json& r = result.record;
    r["SongName"] = name;
    r["Artist"] = level.info.artist;
    r["LevelID"] = levelId;
    r["SongID"] = songId;
    r["Difficulty"] = request.difficulty;
    // Rounded to two decimals for the reader, so 127.996 is printed as 128; the level was built
    // from the unrounded tempo.
    r["SongBPM"] = std::round(built.analysis.bpm * 100.0) / 100.0;
    r["EndTime"] = built.analysis.lengthMs;
    r["Mine"] = true;
    Json tempi = Json::array();
    for (const TempoSpan& span : built.analysis.tempi)
      tempi.push_back({{"start", std::round(span.start * 10.0) / 10.0}, {"bpm", span.bpm}});
    r["Tempi"] = tempi;
    r["Repairs"] = built.repairs;
    report(1.0, "done");
    result.ok = true;
    return result;
  } catch (const std::exception& e) {
    // By now the staged files have gone out of scope, so their destructor has already cleaned up.
    return fail(std::string("cannot import the song: ") + e.what());
  }
}

}  // namespace tempodash
