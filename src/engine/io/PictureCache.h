#pragma once
// Generated pictures kept on disk between launches, so art drawn in code
// (icons, medals, stars) is painted once per device rather than at every
// start. Entries live in the data folder's "Cache/Pictures"; a missing,
// damaged or odd-sized entry is painted again and rewritten. Main thread.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/graphics/Material.h"

namespace engine {

class PictureCache {
 public:
  // The picture stored under `key`, else `paint`'s, stored for the next launch.
  // `key` names the picture and the version of its drawing ("Lists/medal1@1"):
  // a drawing that changes takes a new version.
  static TexturePtr Get(const std::string& key, const std::function<std::shared_ptr<Texture>()>& paint);
  // Registers picture sprite `name` shown at `size`, its picture taken from the
  // cache or painted the first time a screen asks for it (Sprites::RegisterPainted).
  static void RegisterSprite(const std::string& name, glm::vec2 size, int version,
                             std::function<std::shared_ptr<Texture>()> paint);
  // The file behind `key` (for tests and tools).
  static std::string FileOf(const std::string& key);
};

}  // namespace engine
