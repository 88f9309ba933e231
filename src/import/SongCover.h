#pragma once
// The cover of the player's own song, drawn from its audio: the song's
// spectrum as rays around the centre (low notes at the top, going round to
// the highest), one ring per beat of a bar at the song's tempo, the loudness
// of the whole song as a band across the lower half, all over a dusk gradient
// whose hue follows the tempo (slow songs blue, fast ones red). The same song
// always gets the same cover. Runs inside the import.
#include <string>
#include <vector>

#include "tools/levelgen/AudioDecoder.h"

namespace tempodash {

class SongCover {
 public:
  static constexpr int kSize = 256;
  static constexpr int kBands = 48;
  // Band energies of the whole song, 0..1 (the loudest band is 1), low to high.
  static std::vector<double> Spectrum(const tools::levelgen::MonoAudio& audio);
  // RGB pixels, kSize x kSize, rows top to bottom.
  static std::vector<unsigned char> Paint(const tools::levelgen::MonoAudio& audio, double bpm);
  // The PNG file's bytes; empty when it cannot be encoded.
  static std::string Png(const tools::levelgen::MonoAudio& audio, double bpm);
};

}  // namespace tempodash
