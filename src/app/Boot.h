#pragma once
// Process start-up shared by the game program, the tools and the test host:
// where the built-in resources and the player's data live.
#include <string>

namespace tempodash {

class Boot {
 public:
  // Points the engine at the installed resources and at the data folder
  // (`dataDir` when given, else the default rules).
  static void Configure(const std::string& dataDir);
  static std::string ResourcesDir();
  // The first song, in name order, whose note and terrain files are built in.
  static std::string FirstBuiltInSong();
};

}  // namespace tempodash
