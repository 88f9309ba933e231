#include "platform/PrimaryAdSdk.h"

namespace tempodash {

PrimaryAdSdk* PrimaryAdSdk::Current() {
  engine::Engine* e = engine::Engine::Instance();
  return e ? e->GetSystem<PrimaryAdSdk>() : nullptr;
}

void PrimaryAd::DetachHandlers() {
  OnAdLoaded = nullptr;
  OnAdFailedToLoad = nullptr;
  OnAdOpening = nullptr;
  OnAdFailedToShow = nullptr;
  OnUserEarnedReward = nullptr;
  OnAdClosed = nullptr;
  OnAdDidRecordImpression = nullptr;
  OnPaidEvent = nullptr;
}

void PrimaryAd::LoadAd(const AdRequest& request) {
  if (!destroyed_) sdk_->Load(shared_from_this(), request);
}

void PrimaryAd::Show() {
  if (!destroyed_) sdk_->Show(shared_from_this());
}

void PrimaryAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = false;
  DetachHandlers();
  sdk_->Forget(*this);
}

// Each event is copied before it runs: a handler may replace the handlers.
namespace {
template <typename Fn, typename... A>
void Raise(const Fn& fn, A&&... args) {
  if (fn) {
    Fn copy = fn;
    copy(std::forward<A>(args)...);
  }
}
}  // namespace

void PrimaryAd::Loaded() {
  if (destroyed_) return;
  loaded_ = true;
  Raise(OnAdLoaded);
}

void PrimaryAd::FailedToLoad(const std::string& message) {
  if (destroyed_) return;
  loaded_ = false;
  Raise(OnAdFailedToLoad, message);
}

void PrimaryAd::Opening() {
  if (destroyed_) return;
  loaded_ = false;  // an ad object shows once
  Raise(OnAdOpening);
}

void PrimaryAd::FailedToShow(const std::string& message) {
  if (destroyed_) return;
  loaded_ = false;  // a failed show uses the ad up too: the next request loads a new one
  Raise(OnAdFailedToShow, message);
}

void PrimaryAd::EarnedReward() {
  if (!destroyed_) Raise(OnUserEarnedReward);
}

void PrimaryAd::Closed() {
  if (!destroyed_) Raise(OnAdClosed);
}

void PrimaryAd::ImpressionRecorded() {
  if (!destroyed_) Raise(OnAdDidRecordImpression);
}

void PrimaryAd::Paid(int64_t valueMicros, const std::string& currency) {
  if (!destroyed_) Raise(OnPaidEvent, valueMicros, currency);
}

}  // namespace tempodash
