#pragma once
// A captured frame: RGBA8 pixels, top row first, and its PNG encoding.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace render {

struct CapturedFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // The pixel at column x, row y (from the top); both must lie inside the image.
  glm::ivec4 At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }

  // PNG bytes (empty on failure).
  std::string EncodePng() const;
  // Written atomically: a failed or interrupted write leaves any old file whole.
  bool SavePng(const std::filesystem::path& path, std::string* error) const;
};

}  // namespace render
