#pragma once
// What the ad mediation needs from a plain source of rewarded ads (the house
// ad): a rewarded slot and an interstitial slot, each of which can be
// loading, loaded or idle, can be asked to load, and can be shown once
// loaded. The two ad networks are asked through their own wrappers instead.
//
// A show calls its callback exactly once when the ad closes, with whether the
// reward was earned, or never when the ad failed to show. Callbacks may come
// from another thread on a phone; the desktop stand-in calls back on the main
// thread.
#include <functional>

namespace tempodash {

class AdNetwork {
 public:
  using RewardCallback = std::function<void(bool rewarded)>;
  virtual ~AdNetwork() = default;

  virtual bool IsRewardedLoaded() const = 0;
  virtual bool IsRewardedLoading() const = 0;
  // Does nothing while a rewarded ad is loading or loaded.
  virtual void LoadRewarded() = 0;
  // Shows the loaded rewarded ad; false (and no callback) when none is loaded.
  virtual bool ShowRewarded(RewardCallback onClosed) = 0;

  virtual bool IsInterstitialLoaded() const = 0;
  virtual bool IsInterstitialLoading() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool ShowInterstitial(RewardCallback onClosed) = 0;
};

}  // namespace tempodash
