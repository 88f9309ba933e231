#pragma once
// Sprites by name. The game describes its UI art as procedural shapes (a
// rounded panel, a pill button, a disc, an icon drawn by the renderer from its
// name); the renderer turns each description into a texture. A sprite's size
// is its native size; `border` marks the edges that stay unscaled when the
// sprite is stretched (left, bottom, right, top), so a rounded panel keeps its
// corners at any size.
//
// A sprite may instead carry a picture (`texture`, e.g. a song cover read from
// a file by SpriteLoader); it is then drawn as that picture, stretched over
// the rectangle. The picture lives as long as some sprite holds it, so
// unregistering a picture sprite frees it.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/graphics/Material.h"

namespace engine {

// Star: a five-pointed star filling the sprite; Crown: a three-pointed crown
// on its band (each an outline when `outline` > 0).
enum class SpriteShape { Rect, RoundedRect, Circle, Icon, Star, Crown };

struct Sprite {
  std::string name;
  glm::vec2 size{64.0f, 64.0f};
  glm::vec4 border{0.0f};
  SpriteShape shape = SpriteShape::Rect;
  float cornerRadius = 0.0f;
  // Outline width in sprite pixels; 0 for a filled shape.
  float outline = 0.0f;
  // A picture drawn instead of the shape (null: the shape).
  TexturePtr texture = nullptr;
};

class Sprites {
 public:
  // Process-wide; registering a name again replaces it.
  static void Register(const Sprite& sprite);
  // A generated picture painted on first use: `sprite` (name and size) is known
  // at once, `paint` runs the first time Find is asked for it, so art that no
  // screen shows (a headless run) is never drawn.
  static void RegisterPainted(const Sprite& sprite, std::function<TexturePtr()> paint);
  static std::optional<Sprite> Find(const std::string& name);
  // Never paints.
  static bool Exists(const std::string& name);
  static void Unregister(const std::string& name);
};

}  // namespace engine
