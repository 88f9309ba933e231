#pragma once
// What the garage says about each of the twelve cars: its name, how it is won
// (ThemeItem's unlock types) with the price or count that goes with it, and
// its perk as the player reads it. The perks name what the run gives the car
// (coin and score bonuses, the starting shield); the tiles are shown in this
// order.
#include <array>
#include <string>

namespace tempodash {

struct GarageCar {
  int id;
  int unlockType;  // 1 videos, 2 coins, 3 chest only, 4 no garage action, 5 stars
  int unlockValue;  // videos, coins or stars
  const char* title;
  const char* tip;  // "" for a car without a perk
};

class GarageCars {
 public:
  static constexpr int kCount = 12;
  static const std::array<GarageCar, kCount>& All();
  // The entry of car `id`, or null outside 1 to 12.
  static const GarageCar* Find(int id);
  // The paint's garage swatch (its resource path) as a round sprite, made on
  // first use; "" when the resource is missing or no picture.
  static std::string SwatchSprite(const std::string& resourcePath);
};

}  // namespace tempodash
