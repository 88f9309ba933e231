#pragma once
// `tempodash --headless --import FILE [--difficulty D] --data-dir DIR`: adds
// the player's own song to the data folder through SongImporter and prints
// the new song's record as one JSON line. Exit code 0 when the song was added,
// 1 (with the reason on stderr) when it was not.
#include <iosfwd>
#include <string>

namespace tempodash {

class ImportCommand {
 public:
  // Takes "--import FILE", "--difficulty D", "--progress" or "--background" at `i`; false when argv[i] is none of them.
  // With --progress, lines {"progress":share,"stage":what} come before the record, as the import goes.
  // With --background it runs at a lower priority, so a game drawing its frames beside it keeps the processor.
  bool Parse(int argc, char** argv, int& i);
  bool requested() const { return !file_.empty(); }
  // Needs the engine and the data folder set up. Returns the exit code.
  int Run(std::ostream& out, std::ostream& err) const;

  static constexpr const char* kUsage =
      "  --headless --import FILE [--difficulty easy|normal|hard]   add your own MP3/WAV/OGG/FLAC song\n"
      "                                          to the song list, print its record as JSON";

 private:
  std::string file_;
  std::string difficulty_ = "normal";
  bool progress_ = false;
  bool background_ = false;
};

}  // namespace tempodash
