#pragma once
// The playable desktop game and the frame grabber. Both drive a RunSession:
// the game in a window with real audio and input, the grabber offscreen with
// the autoplay bot.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelRecordKey.h"

namespace tempodash {

class DesktopGame {
 public:
  // Opens the window until it closes. With `menu` the player starts in the
  // main view and picks songs there; otherwise it plays `song` at once: wait
  // for the first drag, drive, and after the run a result line and "play
  // again". Without a display it says so and plays the song (the first
  // built-in one in menu mode) headless with the bot.
  struct Options {
    bool menu = false;
    std::string song;
    uint64_t seed = 1;
    bool autoplay = false;  // the bot drives from the start (a demo to watch and listen to)
    int width = 1280, height = 720;  // of the window
    bool sizeGiven = false;  // the size came from the command line (else the player's stored size)
    bool showFps = false;  // the frame counter in the corner (it caps the game at 30 frames a second)
    // The level of `song` to play (normal when not asked for).
    std::optional<LevelDifficulty> difficulty;
    std::vector<std::string> importFiles;  // the player's own songs to import once the game is up
  };
  static int Run(const Options& options);
  // Renders the frame `atSeconds` into an autoplay run of `song` to a PNG; the
  // seed picks the theme as it does for a played run.
  static int Screenshot(const std::string& path, double atSeconds, const std::string& song, uint64_t seed, int width,
                        int height);
  static bool HasDisplay();
};

}  // namespace tempodash
