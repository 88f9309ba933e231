#pragma once
// Facts about the running application: the persistent data folder, the
// frame rate it aims at and the request to quit. The data folder is, in order: what SetPersistentDataPath was
// given (--data-dir), $TEMPODASH_DATA_DIR, $XDG_DATA_HOME/tempodash, then
// ~/.local/share/tempodash.
#include <filesystem>
#include <string>

#include "engine/util/Signal.h"

namespace engine {

class Application {
 public:
  // Without a trailing separator; the folder is created on first use.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& path);
  static std::filesystem::path DefaultPersistentDataPath();

  // Frames a second the window loop aims at; -1 (the default) or 0: as fast
  // as the display lets it (vsync).
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
  static Signal<>& quitting();
};

}  // namespace engine
