#pragma once
// The one entry through which every screen asks for a rewarded ad. It tries
// the primary ad network (an interstitial shown as a reward first, then a
// rewarded video), then the second network, then the house ad, hands the
// result to the caller's callback with the source that served it, and sends
// an analytics event for each outcome. It also answers the between-screens
// interstitial entry at once, and runs the connectivity watchdog that opens
// the no-network notice after repeated failed probes.
//
// The reward request is a single slot: a new request replaces the callback
// and the labels, so late answers of the second network and of the house ad
// go to the latest request. Created once on the services root (CreateOn)
// and kept for the life of the app; destroying its object resets it.
#include <functional>
#include <string>

#include "ads/AdType.h"
#include "ads/Singleton.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace tempodash {

class AdController : public Singleton<AdController> {
 public:
  using AdCallback = std::function<void(bool success, AdType source)>;
  using ConnectivityCheck = std::function<engine::Routine(std::function<void(bool isConnected)>)>;

  static constexpr float kFirstCheckSeconds = 10.0f;
  static constexpr float kOnlineCheckSeconds = 60.0f;
  static constexpr float kOfflineCheckSeconds = 10.0f;
  static constexpr int kFailuresBeforeNotice = 3;

  // The live controller (set by Init), or null.
  static AdController* Instance() { return instance_; }

  ~AdController() override;
  void Init() override;
  void OnDestroy() override;
  void Update() override;

  // `msg` is the placement label, `msg2` an extra value or "". The answer
  // comes later through `action`.
  void _ShowRewardAd(AdCallback action, const std::string& msg, const std::string& msg2);
  // Shows nothing: calls action(true, Admob) before it returns.
  void _ShowInterstitialAd(AdCallback action);
  // The interstitial entry a screen change passes through, with a callback
  // that does nothing; nothing happens without a live controller.
  static void InterstitialBetweenScreens();
  // The callback of the latest interstitial request.
  const AdCallback& actionInterFun() const { return actionInterFun_; }
  // An interstitial is cached on either network (the primary starts a load
  // when it has none and none is loading).
  bool IsInterstitialLoaded();

  // The sources are the live AdmobManager and VidoraAdManager services and
  // the house ads' OurAdsManager.
  // The probe the watchdog starts (NetworkChecker's by default).
  void SetConnectivityCheck(ConnectivityCheck check) { connectivityCheck_ = std::move(check); }

  const std::string& EventKey1() const { return eventKey1_; }
  const std::string& EventKey2() const { return eventKey2_; }
  float passTime() const { return passTime_; }
  float deltaNetworkCheckTime() const { return deltaNetworkCheckTime_; }
  int networkFailedTimes() const { return networkFailedTimes_; }

 private:
  void showVidoraRewardedAd();
  void showOurRewardedAds();
  void OnConnectivity(bool isConnected);
  static void SendEvent(const std::string& name, const std::string& key1, const std::string& key2);

  static inline AdController* instance_ = nullptr;

  AdCallback actionRewardFun_;
  AdCallback actionInterFun_;
  std::string eventKey1_;
  std::string eventKey2_;
  float passTime_ = 0.0f;
  float deltaNetworkCheckTime_ = kFirstCheckSeconds;
  int networkFailedTimes_ = 0;

  ConnectivityCheck connectivityCheck_;
};

}  // namespace tempodash
