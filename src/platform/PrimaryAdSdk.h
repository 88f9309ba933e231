#pragma once
// What the game asks of the primary ad network's SDK: start it, make ad
// objects (a rewarded video or an interstitial-format ad) for a unit id, load
// them with an ad request and show them once loaded. Each ad object loads
// once and shows once; its owner attaches handlers to the object's events and
// detaches them by clearing them.
//
// The SDK layer of each platform derives from PrimaryAdSdk and is installed
// in the engine as a system; it delivers every event on the main thread
// (a phone's layer moves its SDK's callbacks there first).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace tempodash {

struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, std::string>> extras;
};

class PrimaryAdSdk;

// One rewarded or interstitial ad object.
class PrimaryAd : public std::enable_shared_from_this<PrimaryAd> {
 public:
  enum class Format { Rewarded, Interstitial };

  PrimaryAd(PrimaryAdSdk& sdk, Format format, std::string unitId)
      : sdk_(&sdk), format_(format), unitId_(std::move(unitId)) {}

  // Events. The rewarded video raises loaded, failed to load, opening, failed
  // to show, user earned reward and closed; the interstitial raises loaded,
  // failed to load, opening, closed, impression recorded and paid.
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const std::string& message)> OnAdFailedToShow;
  std::function<void()> OnUserEarnedReward;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdDidRecordImpression;
  std::function<void(int64_t valueMicros, const std::string& currency)> OnPaidEvent;
  void DetachHandlers();

  Format format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  bool IsLoaded() const { return loaded_; }
  bool destroyed() const { return destroyed_; }

  void LoadAd(const AdRequest& request);
  void Show();
  // The SDK forgets the object; it raises nothing more.
  void Destroy();

  // Called by the SDK layer: each updates the object's state and raises its event.
  void Loaded();
  void FailedToLoad(const std::string& message);
  void Opening();
  void FailedToShow(const std::string& message);
  void EarnedReward();
  void Closed();
  void ImpressionRecorded();
  void Paid(int64_t valueMicros, const std::string& currency);

 private:
  PrimaryAdSdk* sdk_;
  Format format_;
  std::string unitId_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

class PrimaryAdSdk : public engine::EngineSystem {
 public:
  struct AdapterStatus {
    std::string name;
    bool ready = false;
  };
  using InitCallback = std::function<void(const std::vector<AdapterStatus>& adapters)>;

  // The SDK installed in the running engine, or null (no network on this platform).
  static PrimaryAdSdk* Current();

  virtual void Initialize(InitCallback onComplete) = 0;
  std::shared_ptr<PrimaryAd> CreateAd(PrimaryAd::Format format, const std::string& unitId) {
    return std::make_shared<PrimaryAd>(*this, format, unitId);
  }

  // What PrimaryAd forwards to the layer.
  virtual void Load(const std::shared_ptr<PrimaryAd>& ad, const AdRequest& request) = 0;
  virtual void Show(const std::shared_ptr<PrimaryAd>& ad) = 0;
  virtual void Forget(const PrimaryAd& /*ad*/) {}
};

}  // namespace tempodash
