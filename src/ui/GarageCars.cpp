/*
 * Holds the fixed table of garage cars and looks a car up by its id.
 */
#include "ui/GarageCars.h"

namespace tempodash {

// The table is built on the first call, and later calls return the same array.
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

// The pointer leads into that shared table, so it stays valid after the call; an id without a row,
// such as 13, gives null.
const GarageCar* GarageCars::Find(int id) {
  for (const GarageCar& car : All())
    if (car.id == id) return &car;
  return nullptr;
}

}  // namespace tempodash
