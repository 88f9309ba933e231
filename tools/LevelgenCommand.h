#pragma once
// levelgen: a song's note file, terrain file and song-list record from its audio.
namespace tempodash::tools {

class ContentTool;

class LevelgenCommand {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
