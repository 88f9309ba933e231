#pragma once
// `tempodash --headless --cloud-sync [--link CODE] --data-dir DIR`: launches
// the record as the game does (the launch's snapshot included), signs in to
// the user server (to the account of CODE when given), runs the sync and
// prints one JSON line: {"userId", "linkCode", "coins", "stars", "version"}.
// Exit code 0 when the sync worked, 1 when it did not (the line is printed
// either way).
#include <iosfwd>
#include <string>

namespace tempodash {

class CloudSyncCommand {
 public:
  static constexpr double kTimeLimitSeconds = 70.0;
  // Takes "--cloud-sync" or "--link CODE" at `i`; false when argv[i] is neither.
  bool Parse(int argc, char** argv, int& i);
  bool requested() const { return requested_; }
  // Needs the engine and the data folder set up. Returns the exit code.
  int Run(std::ostream& out, std::ostream& err) const;

 private:
  bool requested_ = false;
  std::string link_;
};

}  // namespace tempodash
