/*
 * Holds the garage's fixed car table and turns paint textures into round swatch sprites. The table
 * is built on first use and then shared by reference, and lookups walk it by id. A swatch is
 * cached in the sprite registry under a name made from its resource path, so the pixel work is
 * done once per paint while the sprite stays registered.
 */
#include "progress/GarageCars.h"

#include <algorithm>
#include <memory>

#include "engine/io/Resources.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLoader.h"
#include "ui/SongListArt.h"

namespace tempodash {

// The value's meaning follows the unlock type: car 2 costs 500 coins, car 3 takes 3 videos and car
// 6 needs 18 stars. For types 3 and 4 it is 0.
const std::array<GarageCar, GarageCars::kCount>& GarageCars::All() {
  // Cars 1 and 7 are owned from the start whatever their rule says.
  static const std::array<GarageCar, kCount> cars{{
      {1, 2, 0, "Rookie", ""},
      {2, 2, 500, "Drifter", "Cash +10%"},
      {3, 1, 3, "Guardian", "Shield at start"},
      {4, 2, 1000, "Comet", "Score +10%"},
      {5, 3, 0, "Mystery", ""},
      {6, 5, 18, "Starling", ""},
      {7, 2, 0, "Bulwark", "Shield at start"},
      {8, 2, 3000, "Goldrush", "Cash +20%"},
      {9, 1, 5, "Nova", "Score +10%"},
      {10, 4, 0, "Phantom", ""},
      {11, 5, 30, "Tycoon", "Cash +10%"},
      {12, 2, 5000, "Apex", "Score +20%"},
  }};
  return cars;
}

// The pointer leads into the static table, so it stays valid and must not be freed.
const GarageCar* GarageCars::Find(int id) {
  for (const GarageCar& car : All())
    if (car.id == id) return &car;
  return nullptr;
}

std::string GarageCars::SwatchSprite(const std::string& resourcePath) {
  if (resourcePath.empty()) return {};
  const std::string name = "Garage/" + resourcePath;
  // An earlier call has already registered this swatch. Failures below register nothing, so they
  // are tried again on the next call.
  if (engine::Sprites::Exists(name)) return name;
  auto file = engine::Resources::FilePath(resourcePath);
  std::optional<engine::Sprite> sprite = file ? engine::SpriteLoader::FromFile(*file) : std::nullopt;
  if (!sprite || !sprite->texture) return {};
  // A copy of its own: the swatch may be shown square elsewhere.
  // The centre square of the swatch, drawn at a size where the disc's edge
  // stays smooth, rounded into a disc.
  const engine::Texture& source = *sprite->texture;
  const int side = std::min(source.width, source.height);
  // The copy loop reads four bytes per pixel without further checks, so a picture with no area or
  // too few bytes must stop here. The factors are widened before multiplying to avoid int
  // overflow.
  if (side <= 0 || source.pixels.size() < static_cast<size_t>(source.width) * static_cast<size_t>(source.height) * 4)
    return {};
  constexpr int kSize = 128;
  auto texture = std::make_shared<engine::Texture>();
  texture->path = name;
  texture->width = texture->height = kSize;
  texture->pixels.resize(static_cast<size_t>(kSize) * kSize * 4);
  const int x0 = (source.width - side) / 2, y0 = (source.height - side) / 2;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Nearest-pixel scaling. For a 300 x 200 source, side is 200, x0 is 50 and y0 is 0, so
      // target x 64 reads column 50 + 64 * 200 / 128 = 150. Multiplying before dividing keeps the
      // precision.
      const size_t from = (static_cast<size_t>(y0 + y * side / kSize) * static_cast<size_t>(source.width) +
                           static_cast<size_t>(x0 + x * side / kSize)) *
                          4;
      std::copy_n(&source.pixels[from], 4,
                  &texture->pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4]);
    }
  // Rounding changes the pixels in place, so it is done on the copy and leaves the source texture
  // square.
  SongListArt::RoundCover(*texture);
  engine::Sprites::Register(engine::SpriteLoader::FromTexture(name, std::move(texture)));
  return name;
}

}  // namespace tempodash
