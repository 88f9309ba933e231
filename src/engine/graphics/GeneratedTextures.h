#pragma once
// The images made in code, by path. Materials name textures by path; a
// generated image is registered under its path so the renderer finds it where
// it would otherwise load a resource.
#include <map>
#include <string>

#include "engine/graphics/Texture.h"

namespace engine {

class GeneratedTextures {
 public:
  // Registers (or replaces) the image under its path; returns the path.
  static const std::string& Add(TexturePtr texture) {
    auto& slot = Library()[texture->path];
    slot = std::move(texture);
    return slot->path;
  }
  // Null when no image was generated under `path`.
  static TexturePtr Find(const std::string& path) {
    auto it = Library().find(path);
    return it == Library().end() ? nullptr : it->second;
  }

 private:
  static std::map<std::string, TexturePtr>& Library() {
    static std::map<std::string, TexturePtr> library;
    return library;
  }
};

}  // namespace engine
