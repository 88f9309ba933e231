#pragma once
// Facts about the running application: the persistent data folder and the
// request to quit. The data folder is, in order: what SetPersistentDataPath was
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

  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
  static Signal<>& quitting();
};

}  // namespace engine
