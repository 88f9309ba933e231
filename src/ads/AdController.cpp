#include "ads/AdController.h"

#include "ads/AdmobManager.h"
#include "ads/OurAdsManager.h"
#include "ads/OurGameAnalysis.h"
#include "ads/VidoraAdManager.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "level/GameManager.h"
#include "net/NetworkChecker.h"
#include "ui/CheckNetPanel.h"
#include "ui/UIManager.h"

namespace tempodash {

AdController::~AdController() {
  if (instance_ == this) instance_ = nullptr;
}

void AdController::Init() {
  instance_ = this;
  if (!connectivityCheck_) connectivityCheck_ = &NetworkChecker::CheckGoogleConnectivity;
}

void AdController::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
  Singleton<AdController>::OnDestroy();
}

void AdController::SendEvent(const std::string& name, const std::string& key1, const std::string& key2) {
  if (key2.empty()) OurGameAnalysis::Event(name, key1);
  else OurGameAnalysis::Event(name, key1, key2);
}

void AdController::_ShowRewardAd(AdCallback action, const std::string& msg, const std::string& msg2) {
  actionRewardFun_ = action;
  eventKey1_ = msg;
  eventKey2_ = msg2;

  // The primary network answers its own request: its callbacks hold this
  // request's callback and labels, not the shared slot. Its checks start a
  // load of what it lacks.
  if (AdmobManager* admob = AdmobManager::GetInstance()) {
    if (admob->IsLoadInterstitial()) {
      admob->ShowRewardedAdWithInterstitial([action, msg, msg2](bool) {
        // The interstitial format always rewards, however it was closed.
        if (action) action(true, AdType::Admob);
        SendEvent("AdMobInterRewardAdShowComplete", msg, msg2);
      });
      return;
    }
    if (admob->IsAdRewardReceive()) {
      admob->ShowRewardedAd([action, msg, msg2](bool rewarded) {
        if (action) action(rewarded, AdType::Admob);
        if (rewarded) SendEvent("AdMobRewardAdShowComplete", msg, msg2);
      });
      return;
    }
  }

  VidoraAdManager* vidora = VidoraAdManager::GetInstance();
  if (vidora && !vidora->isCachingReward) {
    // Nothing loaded: the house ad answers, and the second network's show
    // below only starts a load for next time.
    if (!vidora->isCacheRewardFinish) showOurRewardedAds();
    SendEvent("AdMobRewardAdShowFail", eventKey1_, eventKey2_);
    showVidoraRewardedAd();
    return;
  }
  showOurRewardedAds();
}

void AdController::showVidoraRewardedAd() {
  VidoraAdManager* vidora = VidoraAdManager::GetInstance();
  if (!vidora) return;
  auto self = engine::MakeRef(this);
  vidora->ShowRewardedAd([self](bool rewarded) {
    // Only a view watched to the end answers; the caller's button unlocks by itself otherwise.
    if (!rewarded) return;
    AdController* controller = self.Get();
    if (!controller) return;
    SendEvent("VidoraAdRewardAdShowComplete", controller->eventKey1_, controller->eventKey2_);
    if (controller->actionRewardFun_) controller->actionRewardFun_(true, AdType::VidoraAd);
  });
}

void AdController::showOurRewardedAds() {
  SendEvent("VidoraAd RewardAd Show Fail", eventKey1_, eventKey2_);
  auto self = engine::MakeRef(this);
  auto done = [self](bool success) {
    AdController* controller = self.Get();
    if (!controller) return;
    if (controller->actionRewardFun_) controller->actionRewardFun_(success, AdType::OurAd);
    SendEvent(success ? "OurAdsRewardAdShowComplete" : "OurAdsRewardAdShowFail", controller->eventKey1_,
              controller->eventKey2_);
  };
  // The house ad answers a refusal (today's limit) at once, with its own tip.
  OurAdsManager::Instance()->ShowRewardedAd(std::move(done));
}

void AdController::_ShowInterstitialAd(AdCallback action) {
  actionInterFun_ = std::move(action);
  if (actionInterFun_) actionInterFun_(true, AdType::Admob);
}

void AdController::InterstitialBetweenScreens() {
  if (AdController* ads = Instance()) ads->_ShowInterstitialAd([](bool, AdType) {});
}

bool AdController::IsInterstitialLoaded() {
  AdmobManager* admob = AdmobManager::GetInstance();
  if (admob && admob->IsLoadInterstitial()) return true;
  VidoraAdManager* vidora = VidoraAdManager::GetInstance();
  return vidora && vidora->isCacheInterstitialFinish;
}

void AdController::Update() {
  if (GameManager* game = GameManager::Instance(); game && game->IsPlay) return;
  passTime_ += engine::Time::deltaTime;
  if (passTime_ <= deltaNetworkCheckTime_) return;
  passTime_ = 0.0f;
  deltaNetworkCheckTime_ = kOnlineCheckSeconds;
  if (connectivityCheck_) StartCoroutine(connectivityCheck_([this](bool isConnected) { OnConnectivity(isConnected); }));
  if (networkFailedTimes_ >= kFailuresBeforeNotice && !IsInterstitialLoaded()) {
    CheckNetPanel::ShowNotice();
  }
}

void AdController::OnConnectivity(bool isConnected) {
  if (isConnected) {
    deltaNetworkCheckTime_ = kOnlineCheckSeconds;
    networkFailedTimes_ = 0;
    // Nothing to close while no screen exists yet (the start scene).
    if (auto* ui = UIManager::_instance) ui->HidePanel(UIType::CHECKNET, false);
  } else {
    deltaNetworkCheckTime_ = kOfflineCheckSeconds;
    networkFailedTimes_ += 1;
  }
}

}  // namespace tempodash
