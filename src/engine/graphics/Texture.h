#pragma once
// An image made in code (sky gradients, road lines, factory paints).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Texture {
  std::string path;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGBA8, width * height * 4, rows top first
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
