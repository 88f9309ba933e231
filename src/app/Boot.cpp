/*
 * Sets the engine's resource and data folders from the settings and finds a default song to play.
 * Configure comes first, because FirstBuiltInSong looks levels up through engine::Resources, whose
 * root Configure sets.
 */
#include "app/Boot.h"

#include <filesystem>
#include <set>

#include "core/GameConfig.h"
#include "core/Settings.h"
#include "data/DataManager.h"
#include "data/SongData.h"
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
  // The built-in song list's order first: the first song whose level is built in.
  std::string first;
  // The callback writes to a local that is read right after the call, so this relies on the list
  // being delivered before the call returns.
  DataManager::LoadConfigDataFromLocal(GameConfig::songlistLocalPatch, [&](const Json& document, bool success) {
    if (!success || !document.is_array()) return;
    for (const Json& record : document) {
      SongData song(record);
      if (engine::Resources::Exists("Level/" + song.SongName() + "-hard") &&
          engine::Resources::Exists("Level/" + song.SongName() + "-terrain")) {
        first = song.SongName();
        return;
      }
    }
  });
  if (!first.empty()) return first;
  // Without a readable song list, any built-in level in name order.
  std::error_code ec;
  std::set<std::string> songs;
  fs::path level = fs::path(ResourcesDir()) / "Level";
  // The error_code forms keep a missing or unreadable folder from throwing; the loop ends and the
  // result may be empty.
  for (auto it = fs::directory_iterator(level, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string stem = it->path().stem().string();
    const std::string suffix = "-hard";
    // A stem "abc-hard" yields "abc", while a bare "-hard" is skipped because no name would
    // remain.
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) {
      std::string name = stem.substr(0, stem.size() - suffix.size());
      if (engine::Resources::Exists("Level/" + name + "-terrain")) songs.insert(name);
    }
  }
  return songs.empty() ? std::string() : *songs.begin();
}

}  // namespace tempodash
