#pragma once
// The game's sound effects, one synthesised clip per sound name, and the menu
// loop "mainBGM". Effects are short mono WAV files (no decoder delay, so a tap
// sounds on the frame it happens); the menu loop is an MP3 that repeats
// seamlessly.
#include <string>
#include <vector>

#include "tools/synth/StereoBuffer.h"

namespace tempodash::tools::synth {

class SoundEffects {
 public:
  // The clip for a sound name (not "mainBGM"); empty for an unknown name.
  static StereoBuffer Make(const std::string& name);
  static StereoBuffer MenuLoop();
  // Writes OUT_DIR/<name>.wav for every effect and OUT_DIR/mainBGM.mp3.
  static bool WriteAll(const std::string& outDir, std::string& error);
  // File name (with extension) that `name` is written under.
  static std::string FileName(const std::string& name);
};

}  // namespace tempodash::tools::synth
