/*
 * Turns an audio file into a playable level: notes, terrain and a song record, each saved as JSON.
 * Levelgen validates every option before the decoding starts, then passes the decoded audio and a
 * LevelRequest to LevelBuilder::Build. Files are written only after the build has succeeded, and a
 * one-line summary follows. Bad usage exits 2; a failed decode, build or write exits 1.
 */
#include "tools/LevelgenCommand.h"

#include <cmath>
#include <filesystem>
#include <ostream>

#include "engine/io/FileUtil.h"
#include "tools/ContentTool.h"
#include "tools/levelgen/AudioDecoder.h"
#include "tools/levelgen/DifficultyRules.h"
#include "tools/levelgen/LevelBuilder.h"

namespace tempodash::tools {

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

int Usage(CommandIO& io, const std::string& message) {
  io.err << "tempodash-content: " << message << "\n";
  return 2;
}

int Levelgen(const Args& args, CommandIO& io) {
  OptionParser options({"--name", "--difficulty", "--level-id", "--artist", "--song-url", "--img-url", "--analysis"},
                       {});
  std::string error;
  if (!options.Parse(args, error)) return Usage(io, error);
  if (options.positional().size() != 2 || !options.Has("--name"))
    return Usage(io, "levelgen needs AUDIO_FILE, --name NAME and OUT_DIR");
  const std::string name = options.Value("--name");
  // The name becomes file names: keep it from leaving OUT_DIR or hiding a path.
  if (!LevelFiles::ValidName(name)) return Usage(io, "--name may hold only letters, digits, '_' and '-'");
  const std::string difficulty = options.Value("--difficulty", "normal");
  // The rules serve here only to check the name; the request carries the difficulty as text.
  const DifficultyRules* rules = DifficultyRules::Find(difficulty);
  if (!rules) return Usage(io, "--difficulty is easy, normal or hard");
  int levelId = 1001;
  if (options.Has("--level-id")) {
    const std::string v = options.Value("--level-id");
    // Nine digits at most, so the largest id, 999999999, fits an int and stoi cannot overflow.
    // Signs are refused too.
    if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
      return Usage(io, "--level-id needs a whole number");
    levelId = std::stoi(v);
  }

  const std::string analysisName = options.Value("--analysis", "tracked");
  // Checked by name first, so that the choice below can treat anything other than "classic" as the
  // tracked model.
  if (analysisName != "tracked" && analysisName != "classic") return Usage(io, "--analysis is tracked or classic");
  const BeatModel model = analysisName == "classic" ? BeatModel::Classic : BeatModel::Tracked;

  MonoAudio audio;
  // Decoding comes after all the option checks, so a mistyped option is reported without touching
  // the audio.
  if (!AudioDecoder::Decode(options.positional()[0], audio, error)) {
    io.err << "tempodash-content: " << error << "\n";
    return 1;
  }
  LevelRequest request;
  request.info.levelId = levelId;
  request.info.name = name;
  request.info.artist = options.Value("--artist", "TempoDash");
  request.info.songUrl = options.Value("--song-url");
  request.info.imgUrl = options.Value("--img-url");
  request.info.difficulty = difficulty;
  request.model = model;
  BuiltLevel level;
  if (!LevelBuilder::Build(audio, request, level, error)) {
    io.err << "tempodash-content: levelgen: " << error << "; no level written\n";
    return 1;
  }
  // A reference into level, which must stay alive until the summary is printed.
  const AudioAnalysis& analysis = level.analysis;

  const fs::path out = options.positional()[1];
  // The suffixes are fixed: the notes go to "-hard.json" whatever --difficulty says, and the
  // chosen difficulty travels in the request's info. For the name "demo" the files are
  // demo-hard.json, demo-terrain.json and demo-record.json.
  const std::pair<std::string, std::string> files[] = {
      {name + "-hard.json", level.notes.dump()},
      {name + "-terrain.json", level.terrain.dump()},
      {name + "-record.json", level.record.dump()},
  };
  // Each file is written atomically but the three are not one unit: if the second fails, the first
  // stays on disk and the command returns 1.
  for (const auto& [file, text] : files)
    if (!engine::FileUtil::WriteAtomic(out / file, text)) {
      io.err << "tempodash-content: cannot write " << (out / file).string() << "\n";
      return 1;
    }
  io.out << name << ": " << analysis.bpm << " BPM, " << analysis.lengthMs << " ms, " << level.rows << " rows, "
         << level.objects << " objects, " << level.pieces << " road pieces";
  if (level.repairs > 0) io.out << ", " << level.repairs << " spots mended";
  // A single span would only repeat the BPM above. With more, each prints as rounded tempo and
  // start: 127.6 BPM from 0 s and 140.2 from 61.8 s give "128@0s 140@62s".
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
  // The usage text repeats the option names by hand, so a change to the OptionParser list in
  // Levelgen needs one here as well.
  tool.Add("levelgen",
           "levelgen AUDIO_FILE --name NAME [--difficulty easy|normal|hard] [--level-id N] [--artist A] "
           "[--song-url U] [--img-url U] [--analysis tracked|classic] OUT_DIR",
           Levelgen);
}

}  // namespace tempodash::tools
