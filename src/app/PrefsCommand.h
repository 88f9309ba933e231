#pragma once
// `tempodash --headless --prefs list` / `--prefs get KEY`: runs the player
// record's launch step, as a launch would, then prints the key-value store.
// `list` prints the whole store as one JSON object (key -> value, keys in
// order) on its last line; `get` prints one value as plain text (a string as
// itself, numbers in decimal) and fails with exit code 1 when the key is
// missing.
#include <iosfwd>
#include <string>

namespace tempodash {

class PrefsCommand {
 public:
  // Takes "--prefs" and what follows it from argv at `i` (advancing `i`).
  // Returns false with `error` set on a malformed request.
  bool Parse(int argc, char** argv, int& i, std::string& error);
  bool requested() const { return !action_.empty(); }
  // Needs the engine and the data folder set up. Returns the exit code.
  int Run(std::ostream& out, std::ostream& err) const;

 private:
  std::string action_;
  std::string key_;
};

}  // namespace tempodash
