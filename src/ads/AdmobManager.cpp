/*
 * Keeps one rewarded video and one interstitial of the primary network loaded, and reports how
 * each show ended. Each format has a caching flag that is set before a request and stays set
 * through the load and its delayed retries, so the checks made by callers do not start a second
 * load. A successful load or giving up clears it. Closing an ad starts the next load at once,
 * while the stored callback is answered from a coroutine a little later. Init must run before
 * anything can load.
 */
#include "ads/AdmobManager.h"

#include "ads/AdmobID.h"
#include "engine/util/Log.h"

namespace tempodash {

using engine::Log;

namespace {
// After a failure the tiers alternate between the high and the automatic one.
template <typename Tier>
Tier NextTier(Tier t) {
  // Loads start at HIGH, so repeated failures go HIGH, AUTO, HIGH and so on. The tier only steers
  // this sequence, because the requests below use the automatic unit for every tier.
  switch (t) {
    case Tier::HIGH: return Tier::AUTO;
    case Tier::MID: return Tier::LOW;
    default: return Tier::HIGH;
  }
}
}  // namespace

AdRequest AdmobManager::CreateAdRequest() { return AdRequest{{"game"}, {{"color_bg", "9B30FF"}}}; }

template <typename... A>
std::function<void(A...)> AdmobManager::Handler(void (AdmobManager::*member)(A...)) {
  // The ad objects may outlive this behaviour (the network holds them while they show).
  return [self = SelfRef<AdmobManager>(), member](A... args) {
    if (AdmobManager* m = self.Get()) (m->*member)(args...);
  };
}

void AdmobManager::Init() {
  if (isInit) return;
  Log::Debug("AdmobManager Init");
  // Set before the network is looked up, so a platform without one is not probed again by a later
  // Init.
  isInit = true;
  sdk_ = PrimaryAdSdk::Current();
  if (!sdk_) {
    Log::Debug("AdmobManager: no ad network on this platform");
    return;
  }
  sdk_->Initialize([](const std::vector<PrimaryAdSdk::AdapterStatus>& adapters) {
    for (const auto& adapter : adapters)
      Log::Debug("Adapter: " + adapter.name + (adapter.ready ? " is initialized." : " not ready."));
  });
  if (!isCachingInter) {
    isCachingInter = true;
    // The overload that takes a tier neither tests nor sets the caching flag, so its callers set
    // it first.
    RequestInterstitial(InterType::HIGH);
  }
  if (!isCachingReward) {
    isCachingReward = true;
    RequestRewardedAd(RewardType::HIGH);
  }
}

void AdmobManager::Release() {
  // Retries and delayed answers are coroutines of this behaviour, so a callback still waiting for
  // its answer is not called after this.
  StopAllCoroutines();
  if (rewardedAd) rewardedAd->DetachHandlers();
  if (interstitial) interstitial->Destroy();
  rewardedAd.reset();
  interstitial.reset();
}

void AdmobManager::OnDestroy() {
  // The network may still hold the ad objects; they must not call into a dead behaviour.
  if (rewardedAd) rewardedAd->DetachHandlers();
  if (interstitial) interstitial->DetachHandlers();
  Singleton<AdmobManager>::OnDestroy();
}

// Not a pure query: when no video is ready it also starts a load, unless one is already under way.
bool AdmobManager::IsAdRewardReceive() {
  if (rewardedAd && rewardedAd->IsLoaded()) return true;
  RequestRewardedAd();
  return false;
}

bool AdmobManager::ShowRewardedAd(RewardCallback callback) {
  if (!rewardedAd) return false;
  // Stored before Show, because the close handler starts an answer only if it finds a callback
  // here.
  ShowVideoRewardFun = std::move(callback);
  if (rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return true;
  }
  Log::Debug("AdmobManager: no rewarded video loaded");
  RequestRewardedAd();
  return false;
}

bool AdmobManager::IsLoadInterstitial() {
  if (!interstitial) return false;
  if (interstitial->IsLoaded()) return true;
  RequestInterstitial();
  return false;
}

bool AdmobManager::ShowRewardedAdWithInterstitial(RewardCallback callback) {
  if (!interstitial) return false;
  ShowInterstitialRewardFun = std::move(callback);
  if (interstitial->IsLoaded()) {
    interstitial->Show();
    return true;
  }
  Log::Debug("AdmobManager: no interstitial loaded");
  isCachingInter = true;
  RequestInterstitial(InterType::HIGH);
  return false;
}

void AdmobManager::RequestRewardedAd() {
  // The flag also covers the wait between a failure and its retry, so asking during that wait
  // neither shortens it nor starts a parallel chain.
  if (isCachingReward) return;
  isCachingReward = true;
  RequestRewardedAd(RewardType::HIGH);
}

void AdmobManager::RequestInterstitial() {
  if (isCachingInter) return;
  isCachingInter = true;
  RequestInterstitial(InterType::HIGH);
}

void AdmobManager::RequestRewardedAd(RewardType type) {
  curRewardType = type;
  if (static_cast<int>(type) > 3) return;
  if (!sdk_) {
    isCachingReward = false;  // nothing can load here
    return;
  }
  // Each load uses a new ad object. The old one is detached first, so that its late events are not
  // taken for those of the new one.
  if (rewardedAd) rewardedAd->DetachHandlers();
  rewardedAd = sdk_->CreateAd(PrimaryAd::Format::Rewarded, AdmobID::Get().rewarded.autoId);
  // The handlers are attached before LoadAd, so a result that arrives immediately is not lost.
  rewardedAd->OnAdLoaded = Handler(&AdmobManager::HandleRewardedAdLoaded);
  rewardedAd->OnAdFailedToLoad = Handler(&AdmobManager::HandleRewardedAdFailedToLoad);
  rewardedAd->OnAdOpening = Handler(&AdmobManager::HandleRewardedAdOpening);
  rewardedAd->OnAdFailedToShow = Handler(&AdmobManager::HandleRewardedAdFailedToShow);
  rewardedAd->OnUserEarnedReward = Handler(&AdmobManager::HandleUserEarnedReward);
  rewardedAd->OnAdClosed = Handler(&AdmobManager::HandleRewardedAdClosed);
  rewardedAd->LoadAd(CreateAdRequest());
}

void AdmobManager::RequestInterstitial(InterType type) {
  curInterType = type;
  if (static_cast<int>(type) > 3) return;
  if (!sdk_) {
    isCachingInter = false;
    return;
  }
  if (interstitial) interstitial->Destroy();
  interstitial = sdk_->CreateAd(PrimaryAd::Format::Interstitial, AdmobID::Get().interstitial.autoId);
  interstitial->OnAdLoaded = Handler(&AdmobManager::HandleInterstitialLoaded);
  interstitial->OnAdFailedToLoad = Handler(&AdmobManager::HandleInterstitialFailedToLoad);
  interstitial->OnAdOpening = Handler(&AdmobManager::HandleInterstitialOpening);
  interstitial->OnAdClosed = Handler(&AdmobManager::HandleInterstitialClosed);
  interstitial->OnAdDidRecordImpression = Handler(&AdmobManager::HandleInterstitialImpression);
  interstitial->OnPaidEvent = Handler(&AdmobManager::HandleInterstitialPaid);
  interstitial->LoadAd(CreateAdRequest());
}

// Loads and their retries.

void AdmobManager::HandleRewardedAdLoaded() {
  Log::Debug("AdmobManager: rewarded video loaded");
  isCachingReward = false;
  // Back to the shortest delay, so the next series of failures does not inherit the long waits of
  // this one.
  requestRewardAdDeltaTime = kFirstRetryDelay;
  if (loadRewardedAdSuccess) loadRewardedAdSuccess();
}

void AdmobManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  Log::Debug("AdmobManager: rewarded video failed to load: " + message);
  // The caching flag is left set on purpose here: the retry checks it after the wait.
  StartCoroutine(RewardDelayStep(requestRewardAdDeltaTime));
}

// Waits, then decides between another request and giving up. With first delay F and step S the
// waits are F, F+S, F+2S and so on. The delay is raised before it is compared, so once the next
// one would pass the limit, the wait just finished is followed by no request. Giving up clears the
// flag and resets the delay, and a later check can start a new series.
engine::Routine AdmobManager::RewardDelayStep(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  requestRewardAdDeltaTime += kRetryDelayStep;
  if (requestRewardAdDeltaTime > kRetryDelayLimit) {
    isCachingReward = false;
    requestRewardAdDeltaTime = kFirstRetryDelay;
  } else if (isCachingReward) {
    // Reached only while the flag is still set. If another load succeeded during the wait, the
    // flag is clear and the loaded ad is not replaced.
    RequestRewardedAd(NextTier(curRewardType));
  }
}

void AdmobManager::HandleInterstitialLoaded() {
  Log::Debug("AdmobManager: interstitial loaded");
  isCachingInter = false;
  requestInterstitialAdDeltaTime = kFirstRetryDelay;
}

void AdmobManager::HandleInterstitialFailedToLoad(const std::string& message) {
  Log::Debug("AdmobManager: interstitial failed to load: " + message);
  StartCoroutine(InterstitialDelayStep(requestInterstitialAdDeltaTime));
}

// The same scheme as RewardDelayStep, with its own delay and flag, so failures of one format do
// not slow the other.
engine::Routine AdmobManager::InterstitialDelayStep(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  requestInterstitialAdDeltaTime += kRetryDelayStep;
  if (requestInterstitialAdDeltaTime > kRetryDelayLimit) {
    isCachingInter = false;
    requestInterstitialAdDeltaTime = kFirstRetryDelay;
  } else if (isCachingInter) {
    RequestInterstitial(NextTier(curInterType));
  }
}

// Shows.

void AdmobManager::HandleRewardedAdOpening() { isReward = false; }

void AdmobManager::HandleRewardedAdFailedToShow(const std::string& message) {
  Log::Debug("AdmobManager: rewarded video failed to show: " + message);
}

// Kept until the next video opens, so AnswerVideo can still read it after the ad has closed.
void AdmobManager::HandleUserEarnedReward() { isReward = true; }

void AdmobManager::HandleRewardedAdClosed() {
  // The answer is delayed but the next load is not, so a replacement may already be loading when
  // the caller hears the result.
  if (ShowVideoRewardFun) StartCoroutine(AnswerVideo());
  isCachingReward = true;
  RequestRewardedAd(RewardType::HIGH);
}

engine::Routine AdmobManager::AnswerVideo() {
  co_await engine::WaitForSeconds(kCallbackDelay);
  // The slot is emptied before the call, so a callback that starts another show can store its own
  // callback without having it wiped afterwards. The explicit null is needed because a moved-from
  // std::function has no guaranteed state.
  RewardCallback fn = std::move(ShowVideoRewardFun);
  ShowVideoRewardFun = nullptr;
  if (fn) fn(isReward);
}

void AdmobManager::HandleInterstitialOpening() {}

void AdmobManager::HandleInterstitialClosed() {
  Log::Debug("AdmobManager: interstitial closed");
  if (ShowInterstitialRewardFun) StartCoroutine(AnswerInterstitial());
  isCachingInter = true;
  RequestInterstitial(InterType::HIGH);
}

engine::Routine AdmobManager::AnswerInterstitial() {
  co_await engine::WaitForSeconds(kCallbackDelay);
  RewardCallback fn = std::move(ShowInterstitialRewardFun);
  ShowInterstitialRewardFun = nullptr;
  // Interstitials have no earned-reward event connected, so closing one counts as success.
  if (fn) fn(true);
}

void AdmobManager::HandleInterstitialImpression() { Log::Debug("AdmobManager: interstitial impression recorded"); }

// The value is in millionths of the currency unit: 2500 means 0.0025.
void AdmobManager::HandleInterstitialPaid(int64_t valueMicros, const std::string& currency) {
  Log::Debug("AdmobManager: interstitial paid " + std::to_string(valueMicros) + " " + currency);
}

}  // namespace tempodash
