/*
 * Keeps process-wide state in function-local statics, each built on first use. The data folder is
 * resolved when first asked for unless it was set before, and quitting is a flag to poll plus a
 * signal to listen to.
 */
#include "engine/io/Application.h"

#include <cstdlib>

#include "engine/io/FileUtil.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string& DataPath() {
  static std::string path;
  return path;
}
int& TargetFrameRate() {
  static int rate = -1;
  return rate;
}
bool& QuitFlag() {
  static bool flag = false;
  return flag;
}
// Stops at one character so the root "/" survives; "/tmp/x//" becomes "/tmp/x".
std::string WithoutTrailingSeparator(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}
}  // namespace

fs::path Application::DefaultPersistentDataPath() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* dir = std::getenv("TEMPODASH_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tempodash";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/tempodash";
  return fs::temp_directory_path() / "tempodash";
}

const std::string& Application::persistentDataPath() {
  std::string& path = DataPath();
  if (path.empty()) {
    path = WithoutTrailingSeparator(DefaultPersistentDataPath().string());
    FileUtil::CreateDirectories(path);
  }
  return path;
}

void Application::SetPersistentDataPath(const fs::path& path) {
  DataPath() = WithoutTrailingSeparator(path.string());
  FileUtil::CreateDirectories(DataPath());
}

int Application::targetFrameRate() { return TargetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { TargetFrameRate() = framesPerSecond; }

void Application::Quit() {
  // The flag goes up before the signal, so a handler that calls Quit again does not emit twice;
  // ResetQuit arms it again.
  if (!QuitFlag()) {
    QuitFlag() = true;
    quitting().Emit();
  }
}

bool Application::quitRequested() { return QuitFlag(); }
void Application::ResetQuit() { QuitFlag() = false; }

Signal<>& Application::quitting() {
  static Signal<> signal;
  return signal;
}

}  // namespace engine
