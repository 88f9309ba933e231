#pragma once
// The second ad network, the mediation's fallback: keeps one rewarded and one
// interstitial placement loaded and shows the rewarded one on request. It has
// no retries of its own: a failed load leaves the placement idle until the
// next show request or the next completed show loads it again. Only a view
// watched to the end answers; a skipped or failed show never calls back.
//
// Created once on the services root; destroying its object resets it.
#include <functional>
#include <string>

#include "ads/Singleton.h"
#include "platform/SecondAdSdk.h"

namespace tempodash {

class VidoraAdManager : public Singleton<VidoraAdManager> {
 public:
  using RewardCallback = std::function<void(bool rewarded)>;
  using ShowCompletionState = SecondAdSdk::ShowCompletionState;

  std::string gameID;
  bool isInit = false;
  std::string InterstitialID;
  std::string RewardedAdID;
  bool isCacheRewardFinish = false;
  bool isCacheInterstitialFinish = false;
  bool isCachingReward = false;
  bool isCachingInterstitial = false;
  // Stays set after use; the next show replaces it.
  RewardCallback ShowVideoRewardFun;

  void Init() override;

  // Loads the placement unless it is loading or loaded.
  void RequestRewardedAd(const std::string& type);
  void RequestInterstitial(const std::string& type);
  // Shows the rewarded placement when it is loading or loaded; in every case
  // ends by asking for the next load (with nothing loaded, that is all it does).
  void ShowRewardedAd(RewardCallback callback);

  // The network's answers.
  void OnInitializationComplete();
  void OnInitializationFailed(SecondAdSdk::InitializationError error, const std::string& message);
  void OnAdLoaded(const std::string& placementId);
  void OnAdFailedToLoad(const std::string& placementId, SecondAdSdk::LoadError error, const std::string& message);
  void OnShowFailure(const std::string& placementId, SecondAdSdk::ShowError error, const std::string& message);
  void OnShowStart(const std::string& placementId);
  void OnShowClick(const std::string& placementId);
  void OnShowComplete(const std::string& placementId, ShowCompletionState state);

 private:
  template <typename... A>
  std::function<void(A...)> Bind(void (VidoraAdManager::*member)(A...));
  // The flags of a placement: (loaded, loading); null for an unknown one.
  bool* LoadedFlag(const std::string& placementId);
  bool* LoadingFlag(const std::string& placementId);
  void Request(const std::string& placementId);

  SecondAdSdk* sdk_ = nullptr;
};

}  // namespace tempodash
