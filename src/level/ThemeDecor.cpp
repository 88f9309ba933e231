/*
 * Holds the table of roadside decorations for each theme and turns an entry into coloured shapes
 * for both sides of the road. Of picks a theme's list; Placed then combines one entry with a
 * palette. The table names tones, not colours, so the same shapes can be drawn in any palette, and
 * its x positions are offsets from a fixed distance beside the road.
 */
#include "level/ThemeDecor.h"

namespace tempodash {

namespace {
using S = ContentShapes;
using Tone = ThemeDecor::Tone;

// A dark block of flats with rows of lit windows and a glowing crown.
std::vector<ThemeDecor::Part> Flats() {
  std::vector<ThemeDecor::Part> parts{{S::Box, Tone::C, {0, 9, 0}, {3, 18, 3}, 0.35f},
                                      {S::Box, Tone::B, {0, 18.5f, 0}, {3.2f, 0.4f, 3.2f}}};
  // Seven window bands run from height 2.0 to 15.8, below the top of the 18-high block. They are
  // 0.06 wider than the block, so they show on its faces instead of being hidden inside it.
  for (int floor = 0; floor < 7; ++floor)
    parts.push_back({S::Box, Tone::A, {0, 2.0f + 2.3f * static_cast<float>(floor), 0}, {3.06f, 0.5f, 3.06f}});
  return parts;
}
}  // namespace

const std::vector<ThemeDecor::Decoration>& ThemeDecor::Of(int theme) {
  static const std::vector<Decoration> kThemes[ThemePalette::kCount] = {
      // The night city: towers of flats, billboards and street lamps.
      {{"Tower", Flats()},
       {"Billboard", {{S::Box, Tone::C, {0, 3, 0}, {0.3f, 6, 0.3f}}, {S::Box, Tone::B, {0, 6.5f, 0}, {4, 2, 0.2f}}}},
       {"Lamp",
        {{S::Box, Tone::C, {-1.5f, 2.5f, 0}, {0.2f, 5, 0.2f}},
         {S::Disc, Tone::A, {-1.5f, 5.2f, 0}, {0.6f, 0.6f, 0.6f}}}}},
      // The desert at sunset: cacti, rocks and mesas.
      {{"Cactus",
        {{S::Cylinder, Tone::A, {0, 2, 0}, {0.8f, 4, 0.8f}},
         {S::Cylinder, Tone::A, {0.7f, 2.5f, 0}, {0.5f, 1.6f, 0.5f}}}},
       {"Rock",
        {{S::Box, Tone::B, {1, 0.8f, 0}, {3, 1.6f, 2.4f}}, {S::Box, Tone::C, {1.5f, 1.8f, 0}, {1.6f, 0.8f, 1.4f}}}},
       {"Mesa", {{S::Box, Tone::C, {4, 4, 0}, {6, 8, 6}}, {S::Box, Tone::B, {4, 8.2f, 0}, {6.4f, 0.4f, 6.4f}}}}},
      // The icy canyon: crystals, pines and blocks of ice.
      {{"Crystal", {{S::Box, Tone::A, {0, 2.5f, 0}, {1, 5, 1}}, {S::Box, Tone::C, {0.9f, 1.5f, 0}, {0.6f, 3, 0.6f}}}},
       {"Pine",
        {{S::Cylinder, Tone::B, {0, 1, 0}, {0.4f, 2, 0.4f}}, {S::Cylinder, Tone::B, {0, 3.2f, 0}, {2.2f, 2.8f, 2.2f}}}},
       {"IceBlock",
        {{S::Box, Tone::C, {1, 1.2f, 0}, {2.4f, 2.4f, 2.4f}}, {S::Box, Tone::A, {1, 2.5f, 0}, {2.5f, 0.2f, 2.5f}}}}},
  };
  // Tests for 0 and 1 instead of clamping, so -1 also selects the last theme. The table is static,
  // so the returned reference stays valid.
  return kThemes[theme == 0 || theme == 1 ? theme : ThemePalette::kCount - 1];
}

std::vector<ContentShapes::Part> ThemeDecor::Placed(const Decoration& decoration, const ThemePalette& look) {
  // Indexed by the value of Tone, so the order must match the enum.
  const glm::vec4 tones[] = {look.decorA, look.decorB, look.decorC};
  std::vector<ContentShapes::Part> placed;
  // Mirrors the position only, not the shape. A part at x 1 stands at 8 and -8, while the lamp's
  // -1.5 brings it closer to the road, at 5.5 and -5.5.
  for (float side : {-1.0f, 1.0f})
    for (const Part& p : decoration.parts)
      placed.push_back({p.mesh(),
                        tones[static_cast<int>(p.tone)] * p.shade,
                        {side * (7.0f + p.position.x), p.position.y, p.position.z},
                        p.scale});
  return placed;
}

}  // namespace tempodash
