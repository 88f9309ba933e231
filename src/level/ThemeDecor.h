#pragma once
// The decorations that stand beside the road in each theme, as one table: per
// theme its three kinds, each a few shapes painted in the theme's decoration
// colours. The scenery builder places them along the road by name; a
// decoration stands on both sides of its control point and is drawn as one
// mesh.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/graphics/Mesh.h"
#include "level/ContentShapes.h"
#include "level/ThemePalette.h"

namespace tempodash {

class ThemeDecor {
 public:
  // Which of the theme's decoration colours (decorA, decorB, decorC) a shape takes.
  enum class Tone { A, B, C };
  struct Part {
    engine::MeshPtr (*mesh)();
    Tone tone;
    glm::vec3 position;  // of the road's right side; the left side mirrors it
    glm::vec3 scale;
    float shade = 1.0f;  // the tone darkened by this factor
  };
  struct Decoration {
    std::string name;
    std::vector<Part> parts;
  };

  // The decorations of theme `theme` (0..2; any other theme takes the last).
  static const std::vector<Decoration>& Of(int theme);
  // A decoration's shapes on both sides of the road, in the colours of `look`.
  static std::vector<ContentShapes::Part> Placed(const Decoration& decoration, const ThemePalette& look);
};

}  // namespace tempodash
