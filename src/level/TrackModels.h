#pragma once
// The looks of the track objects in a theme's colours, as the parts of one
// merged mesh each: the note, the star, the coin, and the obstacles (bomb,
// barrier, bucket, gear, hammer, windmill). Pure shape data: the track
// templates turn each look into a mesh merged when first drawn and hang it on
// the object's behaviour. Obstacles carry their colours in the mesh and draw
// with a white material.
#include <vector>

#include <glm/vec4.hpp>

#include "level/ContentShapes.h"
#include "level/ThemePalette.h"

namespace tempodash {

class TrackModels {
 public:
  using Parts = std::vector<ContentShapes::Part>;

  // The colours every obstacle is painted in: warning red, the two stripes of
  // hazard tape, steel, and the red of a lit lamp.
  struct Paint {
    glm::vec4 red, hazard, dark, grey, lamp;
    static Paint Of(const ThemePalette& look);
  };
  // Stars and coins.
  static constexpr glm::vec4 kGold{1.0f, 0.80f, 0.1f, 1.0f};

  static Parts Note(const ThemePalette& look);
  static Parts Star();
  static Parts Coin();
  static Parts Bomb(const Paint& paint);
  static Parts Barrier(const Paint& paint);
  static Parts Bucket(const Paint& paint);
  static Parts Gear(const Paint& paint);
  // The hammer's three moving parts: the post, the arm that swings from it,
  // and the mallet head at the arm's end.
  static Parts HammerPost(const Paint& paint);
  static Parts HammerArm(const Paint& paint);
  static Parts HammerHead(const Paint& paint);
  // The windmill's tower and the rotor that turns on it.
  static Parts WindMillTower(const Paint& paint);
  static Parts WindMillRotor(const Paint& paint);
};

}  // namespace tempodash
