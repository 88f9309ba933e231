#pragma once
// `tempodash --headless --list-songs`: the song catalogue as the game loads it
// at launch (the stored copy of the song list when there is a readable one,
// else the built-in list), printed as one JSON array on the last line. Each
// record carries the list's own values a script needs (SongName, LevelID,
// SongID, Difficulty, SongBPM, EndTime) and where the song's files are:
// BuiltIn (level files and audio ship with the game, so it plays offline) and
// Stored (level files already on the device).
#include <iosfwd>

namespace tempodash {

class SongListing {
 public:
  // Needs the engine and the data folder set up. Returns the exit code.
  static int Run(std::ostream& out);
};

}  // namespace tempodash
