/*
 * Plays a level with the autoplay bot and turns the verdict into an exit code. Check settles the
 * options and the level's end time first, then loads the note and terrain files through
 * InspectCommand::ReadLevelFile and hands both to AutoplayCheck::Play. Register puts it in the
 * tool's command table.
 */
#include "tools/CheckCommand.h"

#include <ostream>

#include "core/NumberParse.h"
#include "data/SongData.h"
#include "engine/io/FileUtil.h"
#include "tools/ContentTool.h"
#include "tools/InspectCommand.h"
#include "tools/levelgen/AutoplayCheck.h"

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
  // Equal answers mean that neither option was given or both were; the end time must have exactly
  // one source.
  if (options.Has("--end-ms") == options.Has("--record")) return Usage(io, "check needs --end-ms N or --record FILE");
  int endMs = 0, seed = 1;
  try {
    seed = NumberParse::ParseInt(options.Value("--seed", "1"));
    if (options.Has("--end-ms")) {
      endMs = NumberParse::ParseInt(options.Value("--end-ms"));
    } else {
      Json record;
      if (!InspectCommand::ReadLevelFile(options.Value("--record"), record, error)) {
        io.err << "tempodash-content: " << error << "\n";
        return 1;
      }
      endMs = SongData(record).EndTime();
    }
  } catch (const std::exception& e) {
    // Whatever throws in this block counts as bad usage and exits 2, while a record that cannot be
    // read has already returned 1.
    return Usage(io, std::string("check: ") + e.what());
  }
  Json notes, terrain;
  if (!InspectCommand::ReadLevelFile(options.positional()[0], notes, error) ||
      !InspectCommand::ReadLevelFile(options.positional()[1], terrain, error)) {
    io.err << "tempodash-content: " << error << "\n";
    return 1;
  }

  const levelgen::AutoplayVerdict verdict =
      levelgen::AutoplayCheck::Play(notes, terrain, endMs, static_cast<uint64_t>(seed), &io.err);
  // Tested before winnable, so a level that never started is reported with its own reason and not
  // as unwinnable.
  if (!verdict.started) {
    io.err << "tempodash-content: " << options.positional()[0] << ": " << verdict.error << "\n";
    return 1;
  }
  const bool winnable = verdict.winnable;
  const Json& out = verdict.result;
  io.out << (winnable ? "winnable without a miss" : "NOT winnable without a miss") << ": " << options.positional()[0]
         << "\n"
         << out.dump() << "\n";
  // An unwinnable level neither writes the stamp nor removes an earlier one. The verdict is
  // already printed when the write fails, but the exit code is still 1.
  if (winnable && options.Has("--stamp") &&
      !engine::FileUtil::WriteAtomic(options.Value("--stamp"), out.dump() + "\n")) {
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
