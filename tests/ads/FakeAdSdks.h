#pragma once
// Network SDKs the tests drive by hand: they record what the wrappers ask
// (loads with their request and the clock time, shows) and answer only when
// the test raises an ad object's events or calls a listener.
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "platform/PrimaryAdSdk.h"
#include "platform/SecondAdSdk.h"

namespace tempodash::test {

class FakePrimaryAdSdk : public PrimaryAdSdk {
 public:
  struct LoadCall {
    std::shared_ptr<PrimaryAd> ad;
    AdRequest request;
    float at;
  };

  void Initialize(InitCallback onComplete) override {
    ++initializations;
    onComplete({{"FakeAdapter", true}, {"SleepyAdapter", false}});
  }
  void Load(const std::shared_ptr<PrimaryAd>& ad, const AdRequest& request) override {
    loads.push_back({ad, request, engine::Time::time});
  }
  void Show(const std::shared_ptr<PrimaryAd>& ad) override { shows.push_back(ad); }
  void Forget(const PrimaryAd& ad) override { forgotten.push_back(&ad); }

  std::vector<LoadCall> LoadsOf(PrimaryAd::Format format) const {
    std::vector<LoadCall> out;
    for (const auto& l : loads)
      if (l.ad->format() == format) out.push_back(l);
    return out;
  }
  // The ad object of the latest load of `format`.
  std::shared_ptr<PrimaryAd> Latest(PrimaryAd::Format format) const {
    auto of = LoadsOf(format);
    return of.empty() ? nullptr : of.back().ad;
  }

  int initializations = 0;
  std::vector<LoadCall> loads;
  std::vector<std::shared_ptr<PrimaryAd>> shows;
  std::vector<const PrimaryAd*> forgotten;
};

class FakeSecondAdSdk : public SecondAdSdk {
 public:
  struct LoadCall {
    std::string placementId;
    LoadListener listener;
  };
  struct ShowCall {
    std::string placementId;
    ShowListener listener;
  };

  bool IsSupported() const override { return supported; }
  void Initialize(const std::string& id, bool test, InitializationListener listener) override {
    gameId = id;
    testMode = test;
    init = std::move(listener);
  }
  void Load(const std::string& placementId, LoadListener listener) override {
    loads.push_back({placementId, std::move(listener)});
  }
  void Show(const std::string& placementId, ShowListener listener) override {
    shows.push_back({placementId, std::move(listener)});
  }

  int LoadsOf(const std::string& placementId) const {
    int n = 0;
    for (const auto& l : loads) n += l.placementId == placementId;
    return n;
  }

  bool supported = true;
  std::string gameId;
  bool testMode = true;
  InitializationListener init;
  std::vector<LoadCall> loads;
  std::vector<ShowCall> shows;
};

}  // namespace tempodash::test
