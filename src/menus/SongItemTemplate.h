#pragma once
// The widget tree of one song row ("Prefabs/SongItem"), in the house look: a
// rounded dark card with the round cover and its preview button on the left,
// the name, badge and star grade in the middle, and the leaderboard,
// favourite and play buttons on the right; plus the promoted-app card that a
// cross-promotion row shows instead.
namespace tempodash {

class SongItemTemplate {
 public:
  static constexpr float kCoverSize = 136.0f;
  // Idempotent.
  static void Register();
};

}  // namespace tempodash
