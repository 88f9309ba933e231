#pragma once
// fetch: the game's download manager from the command line, for operators
// filling a content cache ahead of time and for tests. Each URL is saved in
// OUT under the last component of its path, with the game's workers, resume
// from ".temp", size and digest checks and retries (without limit unless
// --retries says otherwise). One line per file; exit 0 only when every file
// is whole and checked.
namespace tempodash::tools {

class ContentTool;

class FetchCommand {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
