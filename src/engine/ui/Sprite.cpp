/*
 * Keeps the registered sprites in one table keyed by name; lookups hand back copies, so a found
 * sprite stays usable after its name is replaced or removed.
 */
#include "engine/ui/Sprite.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, Sprite>& Table() {
  static std::map<std::string, Sprite> table;
  return table;
}
}  // namespace

void Sprites::Register(const Sprite& sprite) { Table()[sprite.name] = sprite; }

void Sprites::Unregister(const std::string& name) { Table().erase(name); }

std::optional<Sprite> Sprites::Find(const std::string& name) {
  auto it = Table().find(name);
  if (it == Table().end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
