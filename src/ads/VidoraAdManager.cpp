/*
 * Drives the second ad network through two placements, each tracked by a loaded and a loading
 * flag. Init copies the ids and starts the network, whose completion answer requests both first
 * loads; Request moves a placement from idle to loading, and the load answers move it to loaded or
 * back to idle. ShowRewardedAd stores the caller's callback, shows, and requests the next load;
 * OnShowComplete pays the reward and loads again. Answers arrive through Bind and find their flags
 * by placement id.
 */
#include "ads/VidoraAdManager.h"

#include "ads/VidoraAdID.h"
#include "engine/util/Log.h"

namespace tempodash {

using engine::Log;

namespace {
const char* Flag(bool b) { return b ? "true" : "false"; }
}  // namespace

// The argument types are deduced from the member, so a handler's parameters must fit the network
// callback it is bound to.
template <typename... A>
std::function<void(A...)> VidoraAdManager::Bind(void (VidoraAdManager::*member)(A...)) {
  // The network may answer after this behaviour is gone.
  return [self = SelfRef<VidoraAdManager>(), member](A... args) {
    if (VidoraAdManager* m = self.Get()) (m->*member)(args...);
  };
}

void VidoraAdManager::Init() {
  // Blocks a second start only once a supported network was found; without one isInit stays false
  // and another call tries again.
  if (isInit) return;
  // The phone build reads the ids of its own platform; the desktop uses the first phone's.
  const VidoraAdID::Platform& ids = VidoraAdID::Get().android;
  // The ids must be in place before Initialize, because its answer may come during that call and
  // uses them to request the loads.
  gameID = ids.gameId;
  RewardedAdID = ids.rewardedId;
  InterstitialID = ids.interstitialId;
  sdk_ = SecondAdSdk::Current();
  if (sdk_ && sdk_->IsSupported()) {
    // Set first: a network that answers at once asks for the first loads from inside Initialize.
    isInit = true;
    sdk_->Initialize(
        gameID, false,
        {Bind(&VidoraAdManager::OnInitializationComplete), Bind(&VidoraAdManager::OnInitializationFailed)});
  }
  Log::Debug(std::string("VidoraAdManager Init, supported: ") + Flag(isInit));
}

// Returns a pointer so that callers can test and change the flag with one lookup.
bool* VidoraAdManager::LoadedFlag(const std::string& placementId) {
  if (placementId == RewardedAdID) return &isCacheRewardFinish;
  if (placementId == InterstitialID) return &isCacheInterstitialFinish;
  return nullptr;
}

bool* VidoraAdManager::LoadingFlag(const std::string& placementId) {
  if (placementId == RewardedAdID) return &isCachingReward;
  if (placementId == InterstitialID) return &isCachingInterstitial;
  return nullptr;
}

void VidoraAdManager::Request(const std::string& placementId) {
  bool* loaded = LoadedFlag(placementId);
  bool* loading = LoadingFlag(placementId);
  // Without a network nothing can load: the placement stays idle.
  if (!loaded || !loading || *loading || *loaded || !isInit) return;
  *loaded = false;
  *loading = true;
  // The loading flag is set before this call: set afterwards, it would overwrite an answer given
  // from inside Load. isInit is true only when sdk_ is set, so no null check is needed.
  sdk_->Load(placementId, {Bind(&VidoraAdManager::OnAdLoaded), Bind(&VidoraAdManager::OnAdFailedToLoad)});
}

void VidoraAdManager::RequestRewardedAd(const std::string& type) { Request(type); }
void VidoraAdManager::RequestInterstitial(const std::string& type) { Request(type); }

void VidoraAdManager::ShowRewardedAd(RewardCallback callback) {
  Log::Debug(std::string("VidoraAdManager show: loaded ") + Flag(isCacheRewardFinish) + ", loading " +
             Flag(isCachingReward));
  // A placement still loading passes as well, leaving it to the network to show it or report a
  // failure. When neither flag is set, the new callback is dropped unanswered and the previously
  // stored one stays.
  if (isCachingReward || isCacheRewardFinish) {
    ShowVideoRewardFun = std::move(callback);
    if (sdk_) {
      sdk_->Show(RewardedAdID, {Bind(&VidoraAdManager::OnShowFailure), Bind(&VidoraAdManager::OnShowStart),
                                Bind(&VidoraAdManager::OnShowClick), Bind(&VidoraAdManager::OnShowComplete)});
    }
    // Both flags must be cleared before the request below, which does nothing for a placement that
    // is loading or loaded.
    isCachingReward = false;
    isCacheRewardFinish = false;
  }
  RequestRewardedAd(RewardedAdID);
}

void VidoraAdManager::OnInitializationComplete() {
  RequestRewardedAd(RewardedAdID);
  RequestInterstitial(InterstitialID);
  Log::Debug("VidoraAdManager: initialization complete");
}

void VidoraAdManager::OnInitializationFailed(SecondAdSdk::InitializationError error, const std::string& message) {
  Log::Debug("VidoraAdManager: initialization failed (" + std::to_string(static_cast<int>(error)) + "): " + message);
}

void VidoraAdManager::OnAdLoaded(const std::string& placementId) {
  bool* loaded = LoadedFlag(placementId);
  bool* loading = LoadingFlag(placementId);
  // An answer for an id that is neither placement is ignored.
  if (!loaded || !loading) return;
  *loaded = true;
  *loading = false;
}

void VidoraAdManager::OnAdFailedToLoad(const std::string& placementId, SecondAdSdk::LoadError error,
                                       const std::string& message) {
  Log::Debug("VidoraAdManager: " + placementId + " failed to load (" + std::to_string(static_cast<int>(error)) +
             "): " + message);
  bool* loaded = LoadedFlag(placementId);
  bool* loading = LoadingFlag(placementId);
  // For a known placement both flags end up false, which lets the next Request through; nothing
  // here starts one.
  if (!loaded || !loading) return;
  *loaded = false;
  *loading = false;
}

void VidoraAdManager::OnShowFailure(const std::string& placementId, SecondAdSdk::ShowError error,
                                    const std::string& message) {
  // Only logs: ShowRewardedAd clears the flags and requests the next load itself, and the stored
  // callback is not called.
  Log::Debug("VidoraAdManager: " + placementId + " failed to show (" + std::to_string(static_cast<int>(error)) +
             "): " + message);
}

void VidoraAdManager::OnShowStart(const std::string& placementId) {
  Log::Debug("VidoraAdManager: " + placementId + " show start");
}

void VidoraAdManager::OnShowClick(const std::string& placementId) {
  Log::Debug("VidoraAdManager: " + placementId + " show click");
}

void VidoraAdManager::OnShowComplete(const std::string& placementId, ShowCompletionState state) {
  // The reward needs the rewarded placement and a full view; an interstitial or a skipped video
  // passes by without an answer.
  if (ShowVideoRewardFun && placementId == RewardedAdID && state == ShowCompletionState::COMPLETED) {
    // Runs a copy because the callback may ask for another show, and replacing ShowVideoRewardFun
    // would destroy the function while it is running.
    RewardCallback fn = ShowVideoRewardFun;  // kept: the next show replaces it
    fn(true);
  }
  // Cleared whatever the completion state, so a skipped view also leads to a new load; with a flag
  // still set, Request would return early.
  if (bool* loaded = LoadedFlag(placementId)) *loaded = false;
  if (bool* loading = LoadingFlag(placementId)) *loading = false;
  Request(placementId);
  Log::Debug("VidoraAdManager: " + placementId + " show complete, state " + std::to_string(static_cast<int>(state)));
}

}  // namespace tempodash
