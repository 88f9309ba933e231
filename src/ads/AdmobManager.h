#pragma once
// The primary ad network: keeps one rewarded video and one interstitial-format
// ad loaded, retries failed loads on a growing delay (1, 3, 5 ... 19 seconds,
// then it gives up until the next request), and turns the network's show
// events into one callback per show, always made from a routine of this
// behaviour a quarter of a second after the ad closed. The interstitial
// format is only ever shown as a reward (it always rewards).
//
// Created once on the services root; destroying its object resets it.
#include <functional>
#include <memory>
#include <string>

#include "ads/Singleton.h"
#include "engine/time/Routine.h"
#include "platform/PrimaryAdSdk.h"

namespace tempodash {

class AdmobManager : public Singleton<AdmobManager> {
 public:
  enum class InterType { HIGH = 0, MID = 1, LOW = 2, AUTO = 3 };
  enum class RewardType { HIGH = 0, MID = 1, LOW = 2, AUTO = 3 };
  using RewardCallback = std::function<void(bool rewarded)>;

  static constexpr float kFirstRetryDelay = 1.0f;
  static constexpr float kRetryDelayStep = 2.0f;
  static constexpr float kRetryDelayLimit = 20.0f;
  static constexpr float kCallbackDelay = 0.25f;

  std::function<void()> loadRewardedAdSuccess;
  InterType curInterType = InterType::HIGH;
  RewardType curRewardType = RewardType::HIGH;
  float requestInterstitialAdDeltaTime = kFirstRetryDelay;
  float requestRewardAdDeltaTime = kFirstRetryDelay;
  bool isCachingInter = false;
  bool isCachingReward = false;
  RewardCallback ShowVideoRewardFun;
  RewardCallback ShowInterstitialRewardFun;
  std::shared_ptr<PrimaryAd> interstitial;
  std::shared_ptr<PrimaryAd> rewardedAd;
  bool isInit = false;
  bool isReward = false;

  // Every load asks with this request.
  static AdRequest CreateAdRequest();

  void Init() override;
  void Release() override;
  void OnDestroy() override;

  // True when a rewarded video is loaded; otherwise starts a load unless one is in progress.
  bool IsAdRewardReceive();
  // Shows the loaded rewarded video; false (a load starts) when there is none.
  bool ShowRewardedAd(RewardCallback callback);
  // True when an interstitial is loaded; otherwise starts a load unless one is in progress.
  bool IsLoadInterstitial();
  // Shows the loaded interstitial as a reward; false (it loads again) when there is none.
  bool ShowRewardedAdWithInterstitial(RewardCallback callback);

  // A load at HIGH unless one is in progress.
  void RequestRewardedAd();
  void RequestInterstitial();
  // The load itself, at a tier.
  void RequestRewardedAd(RewardType type);
  void RequestInterstitial(InterType type);

  // The rewarded video's events.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();
  // The interstitial's events.
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpening();
  void HandleInterstitialClosed();
  void HandleInterstitialImpression();
  void HandleInterstitialPaid(int64_t valueMicros, const std::string& currency);

 private:
  template <typename... A>
  std::function<void(A...)> Handler(void (AdmobManager::*member)(A...));
  engine::Routine RewardDelayStep(float seconds);
  engine::Routine InterstitialDelayStep(float seconds);
  engine::Routine AnswerVideo();
  engine::Routine AnswerInterstitial();

  PrimaryAdSdk* sdk_ = nullptr;
};

}  // namespace tempodash
