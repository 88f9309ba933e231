#pragma once
// fetch: the game's download manager from the command line, for operators
// filling a content cache ahead of time and for tests. Each URL is saved in
// OUT under the last component of its path, with the game's workers, resume
// from ".temp", size and digest checks and retries (without limit unless
// --retries says otherwise). One line per file; exit 0 only when every file
// is whole and checked.
//
// It runs in the content tool and, alone, as tempodash-fetch: a program that
// links only the download manager, so fetching a file costs no more to start
// than any downloader does (the content tool loads every media library).
#include "tools/ContentTool.h"

namespace tempodash::tools {

class FetchCommand {
 public:
  static constexpr const char* kUsage = "fetch [--size N] [--md5 HEX] [--retries K] URL... --out DIR";
  // `program` names the program in its messages.
  static int Run(const Args& args, CommandIO& io, const char* program = "tempodash-content");
  // Inline, so that the lone program does not pull in the content tool.
  static void Register(ContentTool& tool) {
    tool.Add("fetch", kUsage, [](const Args& args, CommandIO& io) { return Run(args, io); });
  }
};

}  // namespace tempodash::tools
