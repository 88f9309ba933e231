#pragma once
// audio-sync: reads a recording of the game's sound output during an autoplay
// run of a built-in song (for example from a sound server's monitor) and
// reports whether the music and the note sounds were in step (AudioSync).
namespace tempodash::tools {

class ContentTool;

class AudioSyncCommand {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
