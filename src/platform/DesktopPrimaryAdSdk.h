#pragma once
// The desktop's stand-in for the primary ad network's SDK, on the engine's
// clock: a load answers after `loadSeconds` (filled or not, per format), and a
// shown ad plays through DesktopAdPlayer (on screen with the overlay, or by
// itself as `outcome` says).
#include <memory>
#include <vector>

#include "platform/DesktopAdPlayer.h"
#include "platform/PrimaryAdSdk.h"

namespace tempodash {

class DesktopPrimaryAdSdk : public PrimaryAdSdk {
 public:
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kVideoSeconds = 6.0f;
  static constexpr float kInterstitialSeconds = 5.0f;
  static constexpr float kInterstitialClosableAfter = 3.0f;

  // Finds the stand-in in `engine`, or installs one.
  static DesktopPrimaryAdSdk& Install(engine::Engine& engine);

  float loadSeconds = kLoadSeconds;
  float videoSeconds = kVideoSeconds;
  float interstitialSeconds = kInterstitialSeconds;
  float interstitialClosableAfter = kInterstitialClosableAfter;
  bool fillRewarded = true;
  bool fillInterstitial = true;
  DesktopAdOutcome outcome = DesktopAdOutcome::Watched;
  bool overlay = false;

  void Initialize(InitCallback onComplete) override;
  void Load(const std::shared_ptr<PrimaryAd>& ad, const AdRequest& request) override;
  void Show(const std::shared_ptr<PrimaryAd>& ad) override;
  void Forget(const PrimaryAd& ad) override;
  void LateFrame() override;

  bool IsShowing() const { return player_.showing(); }
  DesktopAdPlayer& player() { return player_; }
  int LoadsStarted(PrimaryAd::Format format) const;
  const AdRequest& lastRequest() const { return lastRequest_; }

 private:
  struct PendingLoad {
    std::shared_ptr<PrimaryAd> ad;
    float remaining;
    bool fill;
  };
  std::vector<PendingLoad> loads_;
  std::shared_ptr<PrimaryAd> shown_;
  DesktopAdPlayer player_;
  AdRequest lastRequest_;
  int rewardedLoads_ = 0;
  int interstitialLoads_ = 0;
};

}  // namespace tempodash
