#pragma once
// The bot's finger: it looks at the level's records ahead of the song clock,
// picks the lane of the next note or star, keeps off lanes with an obstacle
// coming up, and says how far to drag towards that lane this frame. Whoever
// owns it turns that into drag events on the game view, as a finger would
// (the autoplay runs, and scripted players that must reach the finish).
namespace tempodash {

class GameManager;

class Autopilot {
 public:
  explicit Autopilot(GameManager& game) : game_(game) {}
  // Pixels to drag this frame (0: keep still).
  float Step();
  // Steers for the next obstacle instead of around it: a run that ends in a crash.
  bool careless = false;

 private:
  static int LaneOf(float lateral);
  float DragTowards(int targetLane, float current) const;
  GameManager& game_;
};

}  // namespace tempodash
