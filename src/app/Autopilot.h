#pragma once
// The bot's finger: it looks at the level's records ahead of the song clock,
// picks the lane of the next note or star, keeps off lanes with an obstacle
// coming up, and says how far to drag towards that lane this frame. Whoever
// owns it turns that into drag events on the game view, as a finger would
// (the autoplay runs, and scripted players that must reach the finish).
// It keeps a cursor into the notes ahead and the obstacles sorted by time, so
// a frame costs the same on a long level as on a short one. Its drag per
// frame grows with the frame's length: on a slow or uneven machine the car
// still crosses the road as fast.
#include <cstddef>
#include <vector>

namespace tempodash {

class GameManager;

class Autopilot {
 public:
  explicit Autopilot(GameManager& game);
  // Pixels to drag this frame (0: keep still).
  float Step();
  // Steers for the next obstacle instead of around it: a run that ends in a crash.
  bool careless = false;

 private:
  struct Danger {
    int time;
    int lane;
  };
  float DragTowards(int targetLane, float current) const;
  GameManager& game_;
  std::vector<Danger> dangers_;  // the obstacles, by time
  size_t next_ = 0;  // no note before it is still to be caught
  float lastNow_ = 0.0f;
};

}  // namespace tempodash
