/*
 * Maps command names to functions and dispatches one command line to the matching function. The
 * constructor fills the table by letting each command class call Add on the tool, and Run looks up
 * the first argument there. Streams come from the caller and are passed on by reference in
 * CommandIO.
 */
#include "tools/ContentTool.h"

#include <algorithm>
#include <ostream>

#include "tools/AudioSyncCommand.h"
#include "tools/CheckCommand.h"
#include "tools/EnvelopeCommands.h"
#include "tools/FetchCommand.h"
#include "tools/GameDataCommands.h"
#include "tools/HouseAdCommand.h"
#include "tools/InspectCommand.h"
#include "tools/LevelgenCommand.h"
#include "tools/PaintArtCommands.h"
#include "tools/PromoArtCommand.h"
#include "tools/ServerPack.h"
#include "tools/SongListCommand.h"
#include "tools/SynthCommands.h"

namespace tempodash::tools {

// Passing *this out is fine here because commands_ is already constructed when the body runs.
ContentTool::ContentTool() {
  EnvelopeCommands::Register(*this);
  CheckCommand::Register(*this);
  InspectCommand::Register(*this);
  PaintArtCommands::Register(*this);
  GameDataCommands::Register(*this);
  ServerPack::Register(*this);
  FetchCommand::Register(*this);
  SongListCommand::Register(*this);
  SynthCommands::Register(*this);
  LevelgenCommand::Register(*this);
  AudioSyncCommand::Register(*this);
  HouseAdCommand::Register(*this);
  PromoArtCommand::Register(*this);
}

void ContentTool::Add(const std::string& name, const std::string& usage, Command command) {
  // Adding a name a second time replaces the earlier entry.
  commands_[name] = {usage, std::move(command)};
}

void ContentTool::PrintUsage(std::ostream& os) const {
  os << "usage: tempodash-content COMMAND [ARGS]\n";
  // The map is sorted by name, so the order of registration does not affect the listing.
  for (auto& [name, entry] : commands_) os << "  " << entry.usage << "\n";
}

int ContentTool::Run(const Args& args, std::ostream& out, std::ostream& err) const {
  if (args.empty() || args[0] == "--help" || args[0] == "help") {
    // Asking for help succeeds on the output stream; giving no command is bad usage, so the same
    // text goes to the error stream with exit code 2.
    PrintUsage(args.empty() ? err : out);
    return args.empty() ? 2 : 0;
  }
  auto it = commands_.find(args[0]);
  if (it == commands_.end()) {
    err << "tempodash-content: unknown command \"" << args[0] << "\"\n";
    PrintUsage(err);
    return 2;
  }
  CommandIO io{out, err};
  Args rest(args.begin() + 1, args.end());
  try {
    // A command may throw a std::exception instead of returning; it becomes a message and exit
    // code 1.
    return it->second.command(rest, io);
  } catch (const std::exception& e) {
    err << "tempodash-content " << args[0] << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace tempodash::tools
