#pragma once
// Reads a song for analysis: MP3 through libmpg123 (gapless, so the length is
// the encoded length without the encoder's delay and padding), 16-bit or float
// WAV directly, and OGG Vorbis, FLAC and every other WAV through libsndfile.
// The kind is told by the file's first bytes, not its name. Channels are mixed
// down to mono.
#include <string>
#include <vector>

namespace tempodash::tools::levelgen {

struct MonoAudio {
  std::vector<float> samples;
  int sampleRate = 0;
  std::string title, artist;  // from the file's tags, where it has them
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
  // Length in whole milliseconds, rounded.
  int LengthMs() const;
};

class AudioDecoder {
 public:
  // False with `error` set when the file is missing, damaged or of another kind.
  static bool Decode(const std::string& path, MonoAudio& out, std::string& error);
  static bool DecodeMp3(const std::string& path, MonoAudio& out, std::string& error);
  static bool DecodeWav(const std::string& bytes, MonoAudio& out, std::string& error);
  static bool DecodeSndfile(const std::string& path, MonoAudio& out, std::string& error);
};

}  // namespace tempodash::tools::levelgen
