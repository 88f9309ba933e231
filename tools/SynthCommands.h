#pragma once
// synth, synth-all and sounds: the built-in songs, their previews and covers,
// and the game's sound effects, all synthesised.
namespace tempodash::tools {

class ContentTool;

class SynthCommands {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
