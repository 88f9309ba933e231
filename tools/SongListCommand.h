#pragma once
// songlist: assembles a song list (plain JSON) from the 17-value records that
// levelgen writes, one record file per song, in the order given.
namespace tempodash::tools {

class ContentTool;

class SongListCommand {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
