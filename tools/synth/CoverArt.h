#pragma once
// Cover pictures for the built-in songs: a dusk sky gradient in the song's own
// colours with one shape family per song (a striped sun over a grid, waves,
// flames, ice peaks, sun rays, a ringed planet), grain and a vignette.
#include <string>
#include <vector>

#include "tools/synth/SongDesign.h"

namespace tempodash::tools::synth {

class CoverArt {
 public:
  static constexpr int kSize = 512;
  // RGB pixels, kSize × kSize, rows top to bottom.
  static std::vector<unsigned char> Paint(const SongDesign& song);
  static bool Write(const std::string& path, const SongDesign& song, std::string& error);
};

}  // namespace tempodash::tools::synth
