/*
 * Keeps one lazily opened store in a function-local static and compares its folder with the
 * current data path on each Store call; a changed path replaces the store, which ends the life of
 * references returned earlier.
 */
#include "engine/io/PlayerPrefs.h"

#include <memory>

#include "engine/io/Application.h"

namespace engine {

namespace {
struct Open {
  std::string folder;
  std::unique_ptr<KeyValueStore> store;
};
Open& Current() {
  static Open open;
  return open;
}
}  // namespace

KeyValueStore& PlayerPrefs::Store() {
  Open& open = Current();
  const std::string& folder = Application::persistentDataPath();
  if (!open.store || open.folder != folder) {
    // Destroy the old store before constructing the next, so two are never open together.
    open.store.reset();
    open.store = std::make_unique<KeyValueStore>(std::filesystem::path(folder) / kFileName);
    open.folder = folder;
  }
  return *open.store;
}

void PlayerPrefs::Close() {
  Open& open = Current();
  open.store.reset();
  open.folder.clear();
}

}  // namespace engine
