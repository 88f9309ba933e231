#include "engine/ui/Sprite.h"

#include <map>
#include <utility>

namespace engine {

namespace {
struct Entry {
  Sprite sprite;
  std::function<TexturePtr()> paint;  // set until the picture is first asked for
};
std::map<std::string, Entry>& Table() {
  static std::map<std::string, Entry> table;
  return table;
}
}  // namespace

void Sprites::Register(const Sprite& sprite) { Table()[sprite.name] = Entry{sprite, {}}; }

void Sprites::RegisterPainted(const Sprite& sprite, std::function<TexturePtr()> paint) {
  Table()[sprite.name] = Entry{sprite, std::move(paint)};
}

void Sprites::Unregister(const std::string& name) { Table().erase(name); }

bool Sprites::Exists(const std::string& name) { return Table().count(name) > 0; }

std::optional<Sprite> Sprites::Find(const std::string& name) {
  auto it = Table().find(name);
  if (it == Table().end()) return std::nullopt;
  Entry& entry = it->second;
  if (entry.paint) {
    // Moved out first: a painter may look up other sprites.
    auto paint = std::move(entry.paint);
    entry.paint = nullptr;
    TexturePtr texture = paint();
    auto again = Table().find(name);
    if (again == Table().end()) return std::nullopt;
    again->second.sprite.texture = std::move(texture);
    return again->second.sprite;
  }
  return entry.sprite;
}

}  // namespace engine
