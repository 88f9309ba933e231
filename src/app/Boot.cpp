#include "app/Boot.h"

#include <filesystem>
#include <set>

#include "core/Settings.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"

namespace tempodash {

namespace fs = std::filesystem;

void Boot::Configure(const std::string& dataDir) {
  engine::Resources::SetRoot(ResourcesDir());
  if (!dataDir.empty()) engine::Application::SetPersistentDataPath(dataDir);
}

std::string Boot::ResourcesDir() { return Settings::Get().resourcesDir; }

std::string Boot::FirstBuiltInSong() {
  std::error_code ec;
  std::set<std::string> songs;
  fs::path level = fs::path(ResourcesDir()) / "Level";
  for (auto it = fs::directory_iterator(level, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string stem = it->path().stem().string();
    const std::string suffix = "-hard";
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) {
      std::string name = stem.substr(0, stem.size() - suffix.size());
      if (engine::Resources::Exists("Level/" + name + "-terrain")) songs.insert(name);
    }
  }
  return songs.empty() ? std::string() : *songs.begin();
}

}  // namespace tempodash
