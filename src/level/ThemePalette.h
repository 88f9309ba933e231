#pragma once
// The colours of one visual theme and the images generated from them: the
// neon city at night, the desert at sunset and the icy canyon.
#include <array>
#include <string>

#include <glm/vec4.hpp>

#include "engine/graphics/Material.h"

namespace tempodash {

struct ThemePalette {
  std::string name;
  glm::vec4 skyTop, skyHorizon;
  glm::vec4 road, laneLine, pipe;
  glm::vec4 decorA, decorB, decorC;
  glm::vec4 note, obstacle, hazard;

  static const ThemePalette& Get(int theme);  // 0..2
  static constexpr int kCount = 3;

  // A vertical sky gradient, top to horizon.
  engine::TexturePtr SkyTexture() const;
  // Road surface with lane lines between the five lanes.
  engine::TexturePtr RoadTexture() const;
};

// An RGBA8 colour from 0..1 components.
std::array<uint8_t, 4> ToBytes(const glm::vec4& c);

}  // namespace tempodash
