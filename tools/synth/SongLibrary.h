#pragma once
// The built-in demo songs and the menu loop, as data.
#include <vector>

#include "tools/synth/SongDesign.h"

namespace tempodash::tools::synth {

class SongLibrary {
 public:
  // Every demo song, in catalogue order.
  static const std::vector<SongDesign>& Songs();
  // The calm loop behind the menus (sound "mainBGM"); `loopBars` bars long.
  static const SongDesign& MenuTheme();
  // Index of the song called `name`, or -1.
  static int Find(const std::string& name);
};

}  // namespace tempodash::tools::synth
