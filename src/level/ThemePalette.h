#pragma once
// The colours and lights of one visual theme and the images generated from
// them: the neon city at night, the desert at sunset and the icy canyon.
#include <array>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Material.h"
#include "engine/spline/RoadVolume.h"

namespace tempodash {

struct ThemePalette {
  std::string name;
  glm::vec4 skyTop, skyHorizon;
  glm::vec4 road;  // the driving surface
  glm::vec4 laneLine, edgeLine;  // dashed lines between lanes, solid lines at the road's edges
  glm::vec4 curbA, curbB;  // the raised curbs beside the road, in alternating blocks
  glm::vec4 pipe, pipeRing;  // walls of the pipes and the bands that run round them
  float lineGlow;  // how much the painted lines light themselves (night needs more)
  glm::vec4 decorA, decorB, decorC;
  glm::vec4 note, noteCore;  // the note's body and its bright centre
  glm::vec4 obstacle, hazard, hazardDark;  // warning red and the two stripes of hazard tape
  // Lights: ambient fills everything, the sun is the one directional light,
  // fog fades the far road into the horizon.
  glm::vec4 ambient, sunColor, sunGlow;
  glm::vec3 sunDirection;
  glm::vec4 fog;
  float fogStart, fogEnd;

  static const ThemePalette& Get(int theme);  // 0..2
  static constexpr int kCount = 3;

  // The same theme with a near-black road, white lane lines, yellow edges and
  // black-and-white curbs, for players who need the road to stand out.
  ThemePalette HighContrast() const;

  // A vertical sky gradient, top to horizon.
  engine::TexturePtr SkyTexture() const;
  // The surface of a road piece of this cross-section: lanes, edges, curbs
  // and walls where the piece's mesh puts them. `glowOnly` keeps just the
  // painted lines, for the emission map.
  engine::TexturePtr RoadTexture(engine::RoadVolume::CrossSection section, bool glowOnly = false) const;
};

// An RGBA8 colour from 0..1 components.
std::array<uint8_t, 4> ToBytes(const glm::vec4& c);

}  // namespace tempodash
