#pragma once
// Picture sprites: decodes PNG or JPEG bytes into an RGBA8 texture the
// renderer uploads as it is, so a sprite can show a picture from the built-in
// resources or a file on the device. Decoding runs on the calling thread;
// a picture larger than PictureLimits allows is refused from its header.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Material.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteLoader {
 public:
  // The decoded picture (rows top first), or null when the bytes are no picture.
  static std::shared_ptr<Texture> Decode(const std::string& bytes);
  // A sprite named `name` showing `texture` at its own size (not registered).
  static Sprite FromTexture(const std::string& name, TexturePtr texture);
  // The file's picture as an unregistered sprite named after the file; none
  // when the file is missing or no picture.
  static std::optional<Sprite> FromFile(const std::filesystem::path& file);
  // The built-in picture at `resourcePath` ("Pictures/3"), decoded on first
  // use, passed through `prepare` (if any) and registered under that path;
  // false when there is none.
  static bool LoadResource(const std::string& resourcePath, const std::function<void(Texture&)>& prepare = {});
};

}  // namespace engine
