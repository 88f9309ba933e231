#pragma once
// What a launch sets up before the first frame, the same in the window and in
// the headless journeys: the seed, the panel manager and the sounds, the ad
// networks and the services root that asks them, the game's scenes and panels
// (GameComposition), and the splash as the first scene (the version check,
// the terms, then the main scene or the first song).
#include <cstdint>

namespace engine {
class Engine;
}

namespace tempodash {

class GameLaunch {
 public:
  // `adOverlay`: a shown ad waits on screen for the player to close it (with a
  // window); without one the stand-in ads play out on the clock.
  static void Start(engine::Engine& engine, uint64_t seed, bool adOverlay);
};

}  // namespace tempodash
