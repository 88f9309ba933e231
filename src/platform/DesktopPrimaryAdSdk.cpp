/*
 * Takes an ad from request to close. Load queues it with its remaining time and its answer,
 * LateFrame counts the queue down and answers, and Show hands a loaded ad to the player. shown_
 * keeps that ad alive while it plays, and the player's callbacks turn its end and its close into
 * ad events.
 */
#include "platform/DesktopPrimaryAdSdk.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace tempodash {

DesktopPrimaryAdSdk& DesktopPrimaryAdSdk::Install(engine::Engine& engine) {
  if (auto* sdk = engine.GetSystem<DesktopPrimaryAdSdk>()) return *sdk;
  return *engine.AddSystem(std::make_unique<DesktopPrimaryAdSdk>());
}

void DesktopPrimaryAdSdk::Initialize(InitCallback onComplete) {
  if (onComplete) onComplete({{"DesktopStandIn", true}});
}

int DesktopPrimaryAdSdk::LoadsStarted(PrimaryAd::Format format) const {
  return format == PrimaryAd::Format::Rewarded ? rewardedLoads_ : interstitialLoads_;
}

void DesktopPrimaryAdSdk::Load(const std::shared_ptr<PrimaryAd>& ad, const AdRequest& request) {
  const bool rewarded = ad->format() == PrimaryAd::Format::Rewarded;
  ++(rewarded ? rewardedLoads_ : interstitialLoads_);
  lastRequest_ = request;
  // Delay and fill are copied into the entry, so changing the settings affects later loads only.
  loads_.push_back({ad, loadSeconds, rewarded ? fillRewarded : fillInterstitial});
}

void DesktopPrimaryAdSdk::Show(const std::shared_ptr<PrimaryAd>& ad) {
  // The refusals come before shown_ is touched, so a failed Show leaves an ad that is already
  // playing undisturbed.
  if (!ad->IsLoaded()) return ad->FailedToShow("The ad is not ready.");
  if (player_.showing()) return ad->FailedToShow("Another ad is showing.");
  if (outcome == DesktopAdOutcome::NeverCloses) return ad->FailedToShow("The ad could not be played.");
  const bool rewarded = ad->format() == PrimaryAd::Format::Rewarded;
  shown_ = ad;
  ad->Opening();
  DesktopAdPlayer::Ad play;
  play.kind = rewarded ? DesktopAdPlayer::Kind::RewardedVideo : DesktopAdPlayer::Kind::Interstitial;
  play.seconds = rewarded ? videoSeconds : interstitialSeconds;
  play.closableAfter = rewarded ? 0.0f : interstitialClosableAfter;
  play.overlay = overlay;
  play.watchedWhenUnattended = outcome == DesktopAdOutcome::Watched;
  player_.onEnded = [this] {
    // The local copy keeps the ad alive during the call, even if a handler makes Forget reset
    // shown_.
    if (auto playing = shown_) playing->EarnedReward();
  };
  player_.onClosed = [this](bool) {
    // Emptying shown_ before the events go out means that a Forget from a handler finds nothing
    // left to stop. An interstitial gets its impression and a zero payment before Closed; a
    // rewarded ad gets Closed alone.
    std::shared_ptr<PrimaryAd> closed = std::move(shown_);
    shown_.reset();
    if (!closed) return;
    if (closed->format() == PrimaryAd::Format::Interstitial) {
      closed->ImpressionRecorded();
      closed->Paid(0, "USD");
    }
    closed->Closed();
  };
  player_.Start(play);
}

// A forgotten ad gets no further answer: its queued loads are dropped, and if it is playing, it
// stops without Closed. The reset may release the last owner, so `ad` must not be used after it.
void DesktopPrimaryAdSdk::Forget(const PrimaryAd& ad) {
  std::erase_if(loads_, [&](const PendingLoad& l) { return l.ad.get() == &ad; });
  if (shown_.get() == &ad) {
    shown_.reset();
    player_.Stop();
  }
}

void DesktopPrimaryAdSdk::LateFrame() {
  std::vector<PendingLoad> done = TakeDueLoads(loads_, engine::Time::deltaTime);
  for (auto& l : done) {
    if (l.fill) l.ad->Loaded();
    else l.ad->FailedToLoad("No fill.");
  }
  // Runs after the load answers, so an ad shown from a Loaded handler already plays this frame's
  // time.
  player_.Advance(engine::Time::deltaTime);
}

}  // namespace tempodash
