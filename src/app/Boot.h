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
  // The first song of the built-in song list whose note and terrain files are
  // built in (without a readable list: the first such level in name order).
  static std::string FirstBuiltInSong();
};

}  // namespace tempodash
