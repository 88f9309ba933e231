/*
 * Turns encoded picture bytes into textures and wraps those in sprites. Both loading routes, from
 * a file and from the built-in resources, pass through Decode, so the size limits apply to each,
 * and then through FromTexture. The file route hands its sprite back unregistered, while the
 * resource route stores it in the process-wide Sprites table and looks there first, so a picture
 * already registered is not decoded again.
 */
#include "engine/ui/SpriteLoader.h"

#include <cstring>

#include <stb_image.h>

#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "engine/media/PictureLimits.h"
#include "engine/util/Log.h"

namespace engine {

std::shared_ptr<Texture> SpriteLoader::Decode(const std::string& bytes) {
  // stb_image takes the length as an int, so a larger buffer is turned away before the casts below
  // could change its size.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  int w = 0, h = 0, channels = 0;
  // The header alone tells the size: a picture beyond the limits is never decoded.
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                             &channels))
    return nullptr;
  if (!PictureLimits::FitsCanvas(w, h)) {
    Log::Warning("picture refused: " + std::to_string(w) + "x" + std::to_string(h) + " is beyond " +
                 std::to_string(PictureLimits::kMaxSide) + " pixels a side");
    return nullptr;
  }
  // The final 4 makes stb_image expand any source to RGBA, whatever `channels` reports, which is
  // why the buffer below is width * height * 4 bytes: 10x10 gives 400.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->width = w;
  texture->height = h;
  texture->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  std::memcpy(texture->pixels.data(), pixels, texture->pixels.size());
  stbi_image_free(pixels);
  return texture;
}

Sprite SpriteLoader::FromTexture(const std::string& name, TexturePtr texture) {
  Sprite sprite;
  sprite.name = name;
  // Without a texture the sprite keeps its default size of 64x64.
  if (texture) sprite.size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite.texture = std::move(texture);
  return sprite;
}

std::optional<Sprite> SpriteLoader::FromFile(const std::filesystem::path& file) {
  std::optional<std::string> bytes = FileUtil::ReadAll(file);
  if (!bytes) return std::nullopt;
  std::shared_ptr<Texture> texture = Decode(*bytes);
  if (!texture) return std::nullopt;
  return FromTexture(file.string(), std::move(texture));
}

bool SpriteLoader::LoadResource(const std::string& resourcePath, const std::function<void(Texture&)>& prepare) {
  // A sprite of this name without a texture does not count as loaded; the Register call below then
  // replaces it.
  if (std::optional<Sprite> known = Sprites::Find(resourcePath); known && known->texture) return true;
  if (!Resources::Exists(resourcePath)) return false;
  std::optional<std::string> bytes = Resources::LoadText(resourcePath);
  std::shared_ptr<Texture> texture = bytes ? Decode(*bytes) : nullptr;
  if (!texture) {
    Log::Warning("picture \"" + resourcePath + "\" could not be decoded");
    return false;
  }
  // Runs before FromTexture reads the width and height, so a `prepare` that resizes the picture
  // also sets the sprite's size.
  if (prepare) prepare(*texture);
  Sprites::Register(FromTexture(resourcePath, std::move(texture)));
  return true;
}

}  // namespace engine
