#pragma once
// The desktop's stand-in for a source of rewarded ads behind the mediation's
// plain source interface (the house ads use it until they are built). A
// load takes `loadSeconds` of engine time (none: it is ready at once); a
// shown ad "plays" for `showSeconds` of engine time and then closes with the
// chosen outcome. After a show the slot loads again by itself. Everything
// runs on the engine's clock in Update, so tests are deterministic.
#include <string>

#include "ads/AdNetwork.h"
#include "engine/object/Component.h"
#include "platform/DesktopAdPlayer.h"

namespace tempodash {

class DesktopAdNetwork : public engine::Component, public AdNetwork {
 public:
  // How a shown ad ends (NeverCloses: it fails to show, no callback at all).
  using ShowOutcome = DesktopAdOutcome;

  float loadSeconds = 1.0f;
  float showSeconds = 3.0f;

  // Loads started while set end in failure (the slot goes idle).
  void SetFailLoads(bool fail) { failLoads_ = fail; }
  void SetShowOutcome(ShowOutcome outcome) { outcome_ = outcome; }
  bool IsAdShowing() const { return rewarded_.showing || interstitial_.showing; }
  int RewardedLoadsStarted() const { return rewarded_.loadsStarted; }

  bool IsRewardedLoaded() const override { return rewarded_.loaded; }
  bool IsRewardedLoading() const override { return rewarded_.loading; }
  void LoadRewarded() override { Load(rewarded_); }
  bool ShowRewarded(RewardCallback onClosed) override { return Show(rewarded_, std::move(onClosed)); }

  bool IsInterstitialLoaded() const override { return interstitial_.loaded; }
  bool IsInterstitialLoading() const override { return interstitial_.loading; }
  void LoadInterstitial() override { Load(interstitial_); }
  bool ShowInterstitial(RewardCallback onClosed) override { return Show(interstitial_, std::move(onClosed)); }

  void Update() override;

 private:
  struct Slot {
    bool loaded = false;
    bool loading = false;
    bool showing = false;
    bool willFail = false;
    float timer = 0.0f;
    int loadsStarted = 0;
    RewardCallback onClosed;
  };
  void Load(Slot& slot);
  void FinishLoad(Slot& slot);
  bool Show(Slot& slot, RewardCallback onClosed);
  void Advance(Slot& slot, float dt);

  Slot rewarded_;
  Slot interstitial_;
  bool failLoads_ = false;
  ShowOutcome outcome_ = ShowOutcome::Watched;
};

}  // namespace tempodash
