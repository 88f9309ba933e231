/*
 * Runs the commands that compose and render the built-in songs, with previews and covers, and that
 * write the sound effects. Each song takes one path: its design is composed into a score, the
 * score is rendered to a stereo buffer, and the song and preview files are both encoded from that
 * buffer. The single-song and whole-library commands share this path and differ in how they choose
 * songs and output names. Usage errors return 2 and failed writes return 1.
 */
#include "tools/SynthCommands.h"

#include <filesystem>
#include <ostream>

#include "tools/ContentTool.h"
#include "tools/synth/AudioEdit.h"
#include "tools/synth/AudioFileWriter.h"
#include "tools/synth/Composer.h"
#include "tools/synth/CoverArt.h"
#include "tools/synth/SongLibrary.h"
#include "tools/synth/SongRenderer.h"
#include "tools/synth/SoundEffects.h"

namespace tempodash::tools {

namespace fs = std::filesystem;
using namespace synth;

namespace {

constexpr int kSongKbps = 160;
constexpr int kPreviewKbps = 128;
constexpr double kPreviewSeconds = 24.0;

int Usage(CommandIO& io, const std::string& message) {
  io.err << "tempodash-content: " << message << "\n";
  return 2;
}

// A song by catalogue index or by name.
const SongDesign* PickSong(const std::string& which) {
  const auto& songs = SongLibrary::Songs();
  int index = SongLibrary::Find(which);
  // A name match wins over an index. Requiring digits alone, at most three, rules out signs and
  // keeps std::stoi from overflowing; "007" selects index 7.
  if (index < 0 && !which.empty() && which.find_first_not_of("0123456789") == std::string::npos && which.size() < 4)
    index = std::stoi(which);
  if (index < 0 || index >= static_cast<int>(songs.size())) return nullptr;
  return &songs[static_cast<size_t>(index)];
}

// The preview starts two bars before the first drop, so it carries the lift into the hook.
double PreviewStart(const Score& score, double barSeconds) {
  // With 2 s bars, a drop at 16 s starts the preview at 12 s, and one at 3 s is held at 0. A score
  // without a drop is previewed from the beginning.
  for (const SectionTime& s : score.sections)
    if (s.kind == Section::Drop) return std::max(0.0, s.start - 2.0 * barSeconds);
  return 0.0;
}

// An empty preview or cover path skips that output. Files are written in turn, so a failure leaves
// the earlier ones on disk.
bool WriteSong(const SongDesign& song, double seconds, const std::string& out, const std::string& preview,
               const std::string& cover, CommandIO& io) {
  Composer composer(song);
  Score score = composer.Compose();
  StereoBuffer audio = SongRenderer(song).Render(score, seconds);
  std::string error;
  if (!AudioFileWriter::WriteMp3(out, audio, kSongKbps, error)) {
    io.err << "tempodash-content: " << error << "\n";
    return false;
  }
  if (!preview.empty()) {
    // Cutting the rendered buffer, not the encoded song, spares the preview a second lossy pass.
    StereoBuffer cut = AudioEdit::Cut(audio, PreviewStart(score, composer.BarSeconds()), kPreviewSeconds, 1.0, 2.5);
    if (!AudioFileWriter::WriteMp3(preview, cut, kPreviewKbps, error)) {
      io.err << "tempodash-content: " << error << "\n";
      return false;
    }
  }
  if (!cover.empty() && !CoverArt::Write(cover, song, error)) {
    io.err << "tempodash-content: " << error << "\n";
    return false;
  }
  // The printed length is counted from the rendered frames, not taken from the requested seconds.
  io.out << song.name << ": " << song.bpm << " BPM, " << song.keyName << ", "
         << static_cast<double>(audio.frames()) / kSampleRate << " s\n";
  return true;
}

int Synth(const Args& args, CommandIO& io) {
  OptionParser options({"--song", "--seconds", "--preview", "--cover"}, {});
  std::string error;
  if (!options.Parse(args, error)) return Usage(io, error);
  if (options.positional().size() != 1 || !options.Has("--song")) return Usage(io, "synth needs --song N and OUT.mp3");
  const SongDesign* song = PickSong(options.Value("--song"));
  if (!song) return Usage(io, "no song \"" + options.Value("--song") + "\"");
  // Zero means that no length was asked for, the same value synth-all passes.
  double seconds = 0.0;
  if (options.Has("--seconds")) {
    try {
      seconds = std::stod(options.Value("--seconds"));
    } catch (const std::exception&) {
      seconds = -1.0;
    }
    // The negated test also refuses NaN, which std::stod accepts as "nan" and which would get past
    // a plain seconds <= 0 check.
    if (!(seconds > 0.0)) return Usage(io, "--seconds needs a positive number");
  }
  return WriteSong(*song, seconds, options.positional()[0], options.Value("--preview"), options.Value("--cover"), io)
             ? 0
             : 1;
}

int SynthAll(const Args& args, CommandIO& io) {
  if (args.size() != 1) return Usage(io, "synth-all needs OUT_DIR");
  fs::path dir = args[0];
  // The first failure ends the run; songs finished before it stay in place.
  for (const SongDesign& song : SongLibrary::Songs()) {
    if (!WriteSong(song, 0.0, (dir / "Musics" / (song.name + ".mp3")).string(),
                   (dir / "Songs" / (song.name + ".mp3")).string(), (dir / "Pictures" / (song.name + ".png")).string(),
                   io))
      return 1;
  }
  return 0;
}

int Songs(const Args& args, CommandIO& io) {
  if (!args.empty()) return Usage(io, "songs takes no arguments");
  for (const SongDesign& song : SongLibrary::Songs()) io.out << song.name << "\n";
  return 0;
}

int Sounds(const Args& args, CommandIO& io) {
  if (args.size() != 1) return Usage(io, "sounds needs OUT_DIR");
  std::string error;
  if (!SoundEffects::WriteAll(args[0], error)) {
    io.err << "tempodash-content: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

void SynthCommands::Register(ContentTool& tool) {
  tool.Add("synth", "synth --song NAME|N [--seconds S] [--preview PREVIEW.mp3] [--cover COVER.png] OUT.mp3", Synth);
  tool.Add("synth-all", "synth-all OUT_DIR   (Musics/, Songs/ and Pictures/ of every built-in song)", SynthAll);
  tool.Add("songs", "songs   (names of the built-in songs)", Songs);
  tool.Add("sounds", "sounds OUT_DIR   (every sound effect and the menu loop)", Sounds);
}

}  // namespace tempodash::tools
