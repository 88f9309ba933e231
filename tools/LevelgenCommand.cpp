#include "tools/LevelgenCommand.h"

#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "data/SongData.h"
#include "engine/io/FileUtil.h"
#include "tools/ContentTool.h"
#include "tools/levelgen/AudioDecoder.h"
#include "tools/levelgen/AutoplayCheck.h"
#include "tools/levelgen/BeatAnalyzer.h"
#include "tools/levelgen/DifficultyRules.h"
#include "tools/levelgen/LevelFiles.h"
#include "tools/levelgen/LevelRepair.h"
#include "tools/levelgen/NotePlanner.h"
#include "tools/levelgen/TerrainPlanner.h"

namespace tempodash::tools {

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

// Rounds of play and mend before the generator gives up on a song.
constexpr int kMaxRepairs = 30;

int Usage(CommandIO& io, const std::string& message) {
  io.err << "tempodash-content: " << message << "\n";
  return 2;
}

// The level's seed comes from its name, so regenerating a song's level gives the same level.
uint64_t SeedOf(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

int Levelgen(const Args& args, CommandIO& io) {
  OptionParser options({"--name", "--difficulty", "--level-id", "--artist", "--song-url", "--img-url", "--analysis"}, {});
  std::string error;
  if (!options.Parse(args, error)) return Usage(io, error);
  if (options.positional().size() != 2 || !options.Has("--name"))
    return Usage(io, "levelgen needs AUDIO_FILE, --name NAME and OUT_DIR");
  const std::string name = options.Value("--name");
  // The name becomes file names: keep it from leaving OUT_DIR or hiding a path.
  if (!LevelFiles::ValidName(name)) return Usage(io, "--name may hold only letters, digits, '_' and '-'");
  const std::string difficulty = options.Value("--difficulty", "normal");
  const DifficultyRules* rules = DifficultyRules::Find(difficulty);
  if (!rules) return Usage(io, "--difficulty is easy, normal or hard");
  int levelId = 1001;
  if (options.Has("--level-id")) {
    const std::string v = options.Value("--level-id");
    if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
      return Usage(io, "--level-id needs a whole number");
    levelId = std::stoi(v);
  }

  const std::string analysisName = options.Value("--analysis", "tracked");
  if (analysisName != "tracked" && analysisName != "classic") return Usage(io, "--analysis is tracked or classic");
  const BeatModel model = analysisName == "classic" ? BeatModel::Classic : BeatModel::Tracked;

  MonoAudio audio;
  if (!AudioDecoder::Decode(options.positional()[0], audio, error)) {
    io.err << "tempodash-content: " << error << "\n";
    return 1;
  }
  if (audio.Seconds() < 5.0) {
    io.err << "tempodash-content: the song is too short for a level (" << audio.Seconds() << " s)\n";
    return 1;
  }
  const AudioAnalysis analysis = BeatAnalyzer::Analyze(audio, model);
  const uint64_t seed = SeedOf(name + "/" + difficulty);
  TerrainPlanner terrainPlanner(analysis, *rules, seed);
  const std::vector<TerrainRow> terrain = terrainPlanner.Plan();
  NotePlanner notePlanner(analysis, *rules, TerrainPlanner::Pieces(terrain), seed);
  std::vector<NoteRow> notes = notePlanner.Plan();

  if (notes.empty()) {
    io.err << "tempodash-content: found no beat to place notes on in " << options.positional()[0] << "\n";
    return 1;
  }
  SongRecordInfo info;
  info.levelId = levelId;
  info.name = name;
  info.artist = options.Value("--artist", "TempoDash");
  info.songUrl = options.Value("--song-url");
  info.imgUrl = options.Value("--img-url");
  info.difficulty = difficulty;
  info.bpm = analysis.bpm;
  info.lengthMs = analysis.lengthMs;
  const Json record = LevelFiles::Record(info);

  Json notesJson = LevelFiles::Notes(notes);
  const Json terrainJson = LevelFiles::Terrain(terrain);
  // A level that breaks its own rules is a generator fault: refuse to write it.
  std::vector<std::string> problems = LevelFiles::Check(notesJson, terrainJson, analysis.lengthMs, *rules);
  if (!problems.empty()) {
    for (const std::string& p : problems) io.err << "tempodash-content: levelgen: " << p << "\n";
    return 1;
  }
  // The bot plays what was made; where it fails, the spot is mended and the level played again.
  const int endMs = SongData(record).EndTime();
  int repairs = 0;
  for (;;) {
    std::ostringstream runLog;
    const AutoplayVerdict verdict = AutoplayCheck::Play(notesJson, terrainJson, endMs, 1, &runLog);
    if (!verdict.started) {
      io.err << "tempodash-content: levelgen: the level cannot make a run: " << verdict.error << "\n";
      return 1;
    }
    if (verdict.winnable) break;
    const int where = verdict.crashMs >= 0 ? verdict.crashMs : verdict.missMs.empty() ? -1 : verdict.missMs.front();
    if (repairs >= kMaxRepairs || !LevelRepair::Mend(notes, verdict, *rules)) {
      io.err << "tempodash-content: levelgen: the autoplay bot still fails at " << where << " ms after " << repairs
             << " repairs; no level written\n";
      return 1;
    }
    ++repairs;
    notesJson = LevelFiles::Notes(notes);
    problems = LevelFiles::Check(notesJson, terrainJson, analysis.lengthMs, *rules);
    if (!problems.empty()) {
      io.err << "tempodash-content: levelgen: mending the spot at " << where << " ms broke a rule: " << problems.front()
             << "; no level written\n";
      return 1;
    }
  }

  const fs::path out = options.positional()[1];
  const std::pair<std::string, std::string> files[] = {
      {name + "-hard.json", notesJson.dump()},
      {name + "-terrain.json", terrainJson.dump()},
      {name + "-record.json", record.dump()},
  };
  for (const auto& [file, text] : files)
    if (!engine::FileUtil::WriteAtomic(out / file, text)) {
      io.err << "tempodash-content: cannot write " << (out / file).string() << "\n";
      return 1;
    }
  int objects = 0;
  for (const NoteRow& r : notes)
    for (int l : r.lanes) objects += l != 0;
  io.out << name << ": " << analysis.bpm << " BPM, " << analysis.lengthMs << " ms, " << notes.size() << " rows, "
         << objects << " objects, " << TerrainPlanner::Pieces(terrain).size() << " road pieces";
  if (repairs > 0) io.out << ", " << repairs << " spots mended";
  if (analysis.tempi.size() > 1) {
    io.out << ", tempo";
    for (const TempoSpan& span : analysis.tempi)
      io.out << " " << std::round(span.bpm) << "@" << std::round(span.start) << "s";
  }
  io.out << "\n";
  return 0;
}

}  // namespace

void LevelgenCommand::Register(ContentTool& tool) {
  tool.Add("levelgen",
           "levelgen AUDIO_FILE --name NAME [--difficulty easy|normal|hard] [--level-id N] [--artist A] "
           "[--song-url U] [--img-url U] [--analysis tracked|classic] OUT_DIR",
           Levelgen);
}

}  // namespace tempodash::tools
