#pragma once
// One ad played by a desktop stand-in network, on the engine's clock. Without
// the overlay (no window: headless runs and tests) the ad ends by itself
// after its length, watched or closed early as the stand-in was told. With
// the overlay the player watches the card and closes it: a rewarded video
// closed before its end earns nothing.
#include <functional>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "platform/DesktopAdOverlay.h"

namespace tempodash {

// How an ad the player does not attend to ends.
enum class DesktopAdOutcome {
  Watched,  // played to the end (the reward is earned)
  ClosedEarly,  // closed before the end
  NeverCloses,  // fails to show: the network reports a show failure
};

// Counts a stand-in network's pending loads down by `dt` and takes out the
// ones that are due, in order. Their answers go out after the list is
// settled, since a handler may start the next load.
template <typename Load>
std::vector<Load> TakeDueLoads(std::vector<Load>& loads, float dt) {
  std::vector<Load> due;
  for (auto& l : loads) l.remaining -= dt;
  for (auto it = loads.begin(); it != loads.end();) {
    if (it->remaining <= 0.0f) {
      due.push_back(std::move(*it));
      it = loads.erase(it);
    } else {
      ++it;
    }
  }
  return due;
}

class DesktopAdPlayer {
 public:
  using Kind = DesktopAdOverlay::Kind;
  struct Ad {
    Kind kind = Kind::RewardedVideo;
    float seconds = 0.0f;
    float closableAfter = 0.0f;
    bool overlay = false;
    bool watchedWhenUnattended = true;
  };

  DesktopAdPlayer() = default;
  DesktopAdPlayer(const DesktopAdPlayer&) = delete;
  DesktopAdPlayer& operator=(const DesktopAdPlayer&) = delete;
  ~DesktopAdPlayer() { Stop(); }

  // Raised once when a rewarded video reaches its end, then when the ad closes
  // (with whether it played to the end).
  std::function<void()> onEnded;
  std::function<void(bool toTheEnd)> onClosed;

  void Start(const Ad& ad);
  bool showing() const { return showing_; }
  void Advance(float dt);
  // Ends the ad without a word (its network forgot it).
  void Stop();
  DesktopAdOverlay* overlay() const { return overlay_.Get(); }

 private:
  void Close();

  Ad ad_;
  bool showing_ = false;
  bool ended_ = false;
  float elapsed_ = 0.0f;
  engine::Ref<DesktopAdOverlay> overlay_;
};

}  // namespace tempodash
