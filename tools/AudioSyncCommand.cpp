/*
 * Compares a recording with a built-in song and prints how well music and note sounds lined up.
 * The recording, the song and the two effect sounds are decoded to mono, the level's notes become
 * a list of timed cues, and AudioSync does the measuring. The report goes out as JSON whatever it
 * says. Exit code 2 means wrong arguments and 1 a failed step or, with --check, a recording out of
 * step.
 */
#include "tools/AudioSyncCommand.h"

#include <memory>
#include <ostream>

#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "level/GameManager.h"
#include "level/NoteType.h"
#include "tools/AudioSync.h"
#include "tools/ContentTool.h"
#include "tools/levelgen/AudioDecoder.h"

namespace tempodash::tools {

namespace {

using levelgen::AudioDecoder;
using levelgen::MonoAudio;

// Hands the exit code back so that a caller can print the message and leave in one return
// statement.
int Fail(CommandIO& io, const std::string& message, int code = 1) {
  io.err << "tempodash-content: " << message << "\n";
  return code;
}

// The name is resolved below the resource root, so SetRoot has to run before this.
bool DecodeResource(const std::string& resource, MonoAudio& out, std::string& error) {
  auto file = engine::Resources::FilePath(resource);
  if (!file) {
    error = "no built-in " + resource;
    return false;
  }
  return AudioDecoder::Decode(file->string(), out, error);
}

int AudioSyncRun(const Args& args, CommandIO& io) {
  OptionParser options({"--song"}, {"--check"});
  std::string error;
  if (!options.Parse(args, error)) return Fail(io, error, 2);
  if (options.positional().size() != 1 || !options.Has("--song"))
    return Fail(io, "audio-sync needs RECORDING.wav and --song NAME", 2);
  const std::string song = options.Value("--song");
  engine::Resources::SetRoot(Settings::Get().resourcesDir);

  MonoAudio recording, music, note, star;
  if (!AudioDecoder::Decode(options.positional()[0], recording, error)) return Fail(io, error);
  if (!DecodeResource("Musics/" + song, music, error) || !DecodeResource("Sounds/note", note, error) ||
      !DecodeResource("Sounds/star", star, error))
    return Fail(io, error);
  // Nothing here resamples, and Analyse gets a single rate for all the signals, so differing rates
  // end the command.
  if (recording.sampleRate != music.sampleRate || note.sampleRate != music.sampleRate ||
      star.sampleRate != music.sampleRate)
    return Fail(io, "the recording, the song and the sounds must share one sample rate");

  // Every caught note sounds "note", every star "star", at the note's time.
  std::vector<SyncCue> cues;
  {
    // Loading the level needs an engine. One made here lasts only until this block ends, by which
    // time the cues hold their own copies of the times.
    std::unique_ptr<engine::Engine> ownEngine;
    if (!engine::Engine::Instance()) ownEngine = std::make_unique<engine::Engine>();
    auto* game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    if (!game->LoadNoteList(song)) return Fail(io, "the level of \"" + song + "\" could not be read");
    for (const NoteData& n : game->NoteDataList) {
      // Note times are in milliseconds and cues in seconds, so 1500 becomes 1.5. The second value
      // is the clip index and must match the order of the clips given to Analyse: 0 for note, 1
      // for star.
      if (n.Type == static_cast<int32_t>(NoteType::Normal)) cues.push_back({n.Time / 1000.0, 0});
      if (n.Type == static_cast<int32_t>(NoteType::Star)) cues.push_back({n.Time / 1000.0, 1});
    }
  }

  SyncOptions sync;
  sync.rate = music.sampleRate;
  SyncReport report;
  if (!AudioSync::Analyse(recording.samples, music.samples, {note.samples, star.samples}, cues, sync, report, error))
    return Fail(io, error);
  io.out << report.ToJson() << "\n";
  if (!options.Has("--check")) return 0;
  const std::string verdict = report.Verdict(SyncLimits{});
  if (verdict.empty()) {
    io.out << "in step\n";
    return 0;
  }
  io.out << "NOT in step: " << verdict << "\n";
  return 1;
}

}  // namespace

void AudioSyncCommand::Register(ContentTool& tool) {
  tool.Add("audio-sync", "audio-sync RECORDING.wav --song NAME [--check]", AudioSyncRun);
}

}  // namespace tempodash::tools
