/*
 * Plays a level by autoplay without drawing it and reports whether it can be won without a miss.
 * The note and terrain files are read first, then a RunSession is stepped at a fixed frame time
 * until it finishes or a time limit passes. HeadlessRun collects the outcome, which is printed as
 * JSON and can be saved as a stamp. Exit code 2 means bad arguments, and 1 an unreadable file, a
 * failed start, an unwritten stamp or a level that did not pass.
 */
#include "tools/CheckCommand.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/HeadlessRun.h"
#include "app/RunSession.h"
#include "core/NumberText.h"
#include "data/SongData.h"
#include "engine/Engine.h"
#include "core/Settings.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/util/Log.h"
#include "level/GameManager.h"
#include "tools/ContentTool.h"
#include "tools/InspectCommand.h"

namespace tempodash::tools {

namespace {

int Usage(CommandIO& io, const std::string& message) {
  io.err << "tempodash-content: " << message << "\n";
  return 2;
}

int Check(const Args& args, CommandIO& io) {
  OptionParser options({"--end-ms", "--record", "--seed", "--stamp"}, {});
  std::string error;
  if (!options.Parse(args, error)) return Usage(io, error);
  if (options.positional().size() != 2) return Usage(io, "check needs NOTE_FILE and TERRAIN_FILE");
  // The two answers are equal when both options are given or neither is, so exactly one is
  // required.
  if (options.Has("--end-ms") == options.Has("--record")) return Usage(io, "check needs --end-ms N or --record FILE");
  int endMs = 0, seed = 1;
  try {
    seed = NumberText::ParseInt(options.Value("--seed", "1"));
    if (options.Has("--end-ms")) {
      endMs = NumberText::ParseInt(options.Value("--end-ms"));
    } else {
      Json record;
      if (!InspectCommand::ReadLevelFile(options.Value("--record"), record, error)) {
        io.err << "tempodash-content: " << error << "\n";
        return 1;
      }
      endMs = SongData(record).EndTime();
    }
  } catch (const std::exception& e) {
    return Usage(io, std::string("check: ") + e.what());
  }
  Json notes, terrain;
  if (!InspectCommand::ReadLevelFile(options.positional()[0], notes, error) ||
      !InspectCommand::ReadLevelFile(options.positional()[1], terrain, error)) {
    io.err << "tempodash-content: " << error << "\n";
    return 1;
  }

  // A level check never touches the player's data: the run keeps its record
  // in a folder of its own, removed afterwards.
  struct ScratchData {
    std::filesystem::path folder;
    ScratchData() {
      // The process id in the name keeps checks running at the same time out of each other's
      // folders.
      folder = std::filesystem::temp_directory_path() / ("tempodash-check-" + std::to_string(::getpid()));
      engine::Application::SetPersistentDataPath(folder);
    }
    ~ScratchData() {
      engine::PlayerPrefs::Close();
      // With an error code, a failed removal is ignored instead of throwing out of a destructor.
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } scratch;
  engine::Resources::SetRoot(Settings::Get().resourcesDir);
  // Locals are destroyed in reverse order: the session goes first, then the log sink is put back,
  // then an engine made here ends, and the scratch folder is removed last.
  std::unique_ptr<engine::Engine> ownEngine;
  if (!engine::Engine::Instance()) ownEngine = std::make_unique<engine::Engine>();
  auto previous = engine::Log::SetSink([&io](engine::LogLevel, std::string_view line) { io.err << line << "\n"; });
  // The sink above refers to io, so the previous one must return on every way out of this
  // function.
  struct Restore {
    engine::Log::Sink sink;
    ~Restore() { engine::Log::SetSink(sink); }
  } restore{previous};

  RunSession session;
  RunSession::Options run;
  run.song = "check";
  run.driver = RunSession::Driver::Autoplay;
  run.seed = static_cast<uint64_t>(seed);
  // The run is given pointers to these locals, which are declared before the session and so
  // outlive it.
  run.notes = &notes;
  run.terrain = &terrain;
  run.endMs = endMs;
  run.drawn = false;
  if (!session.Start(run, nullptr, error)) {
    io.err << "tempodash-content: " << options.positional()[0] << ": " << error << "\n";
    return 1;
  }
  const float dt = 1.0f / 60.0f;
  // Simulated seconds, allowing three times the level's length plus a minute, so a run that never
  // finishes still ends. An end time of 60000 ms gives 240 seconds.
  const double limit = endMs / 1000.0 * 3.0 + 60.0;
  double t = 0.0;
  while (t < limit && !session.Finished()) {
    session.BeforeFrame();
    engine::Engine::Instance()->Frame(dt);
    t += dt;
  }
  session.ReleaseFinger();
  HeadlessRun::Result result = HeadlessRun::Collect(session);
  result.simSeconds = t;
  const bool winnable = result.state == "Win" && result.misses == 0;
  Json out = JsonText::Parse(result.ToJson());
  out["winnable"] = winnable;
  io.out << (winnable ? "winnable without a miss" : "NOT winnable without a miss") << ": "
         << options.positional()[0] << "\n"
         << out.dump() << "\n";
  // A stamp is written only for a level that passed, and failing to write it turns the result into
  // exit code 1.
  if (winnable && options.Has("--stamp") && !engine::FileUtil::WriteAtomic(options.Value("--stamp"), out.dump() + "\n")) {
    io.err << "tempodash-content: cannot write " << options.Value("--stamp") << "\n";
    return 1;
  }
  return winnable ? 0 : 1;
}

}  // namespace

void CheckCommand::Register(ContentTool& tool) {
  tool.Add("check", "check NOTE_FILE TERRAIN_FILE (--end-ms N | --record FILE) [--seed S] [--stamp FILE]", Check);
}

}  // namespace tempodash::tools
