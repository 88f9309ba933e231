/*
 * Tracks ads by placement id. Load queues a request, LateFrame moves the filled ones into loaded_,
 * and Show uses up that entry and starts the player. Results go to the listener passed with each
 * call, while loadLog_ keeps each request, filled or not, for LoadsStarted to count.
 */
#include "platform/DesktopSecondAdSdk.h"

#include <algorithm>
#include <memory>

#include "engine/time/Time.h"

namespace tempodash {

DesktopSecondAdSdk& DesktopSecondAdSdk::Install(engine::Engine& engine) {
  if (auto* sdk = engine.GetSystem<DesktopSecondAdSdk>()) return *sdk;
  return *engine.AddSystem(std::make_unique<DesktopSecondAdSdk>());
}

// The listener is answered before this returns, so the caller must be ready for it. The id is
// stored even when it is refused.
void DesktopSecondAdSdk::Initialize(const std::string& gameId, bool /*testMode*/, InitializationListener listener) {
  gameId_ = gameId;
  if (gameId.empty()) {
    if (listener.onFailed) listener.onFailed(InitializationError::INVALID_ARGUMENT, "No game id.");
    return;
  }
  if (listener.onComplete) listener.onComplete();
}

int DesktopSecondAdSdk::LoadsStarted(const std::string& placementId) const {
  return static_cast<int>(std::count(loadLog_.begin(), loadLog_.end(), placementId));
}

void DesktopSecondAdSdk::Load(const std::string& placementId, LoadListener listener) {
  loadLog_.push_back(placementId);
  loads_.push_back({placementId, std::move(listener), loadSeconds, fill});
}

void DesktopSecondAdSdk::Show(const std::string& placementId, ShowListener listener) {
  auto fail = [&](ShowError error, const char* message) {
    if (listener.onFailure) listener.onFailure(placementId, error, message);
  };
  // Checked before loaded_ changes, so a placement refused because another ad is showing stays
  // loaded.
  if (player_.showing()) return fail(ShowError::ALREADY_SHOWING, "Another ad is showing.");
  if (!IsLoaded(placementId)) return fail(ShowError::NOT_READY, "The placement is not ready.");
  // One load pays for one show. The entry goes before the playback failure below, so that failure
  // uses up the load too.
  loaded_.erase(placementId);
  if (outcome == DesktopAdOutcome::NeverCloses) return fail(ShowError::VIDEO_PLAYER_ERROR, "The video could not play.");
  if (listener.onStart) listener.onStart(placementId);
  DesktopAdPlayer::Ad play;
  play.seconds = videoSeconds;
  play.overlay = overlay;
  play.watchedWhenUnattended = outcome == DesktopAdOutcome::Watched;
  player_.onEnded = nullptr;
  // std::function needs a copyable callback, so the listener moves into shared storage and copies
  // share it. `fail` refers to the moved-from listener and must not be called after this.
  auto shared = std::make_shared<ShowListener>(std::move(listener));
  // A 6 s video closed on its card at 4 s reports SKIPPED; closed at 6 s or later it reports
  // COMPLETED.
  player_.onClosed = [placementId, shared](bool toTheEnd) {
    if (shared->onComplete)
      shared->onComplete(placementId, toTheEnd ? ShowCompletionState::COMPLETED : ShowCompletionState::SKIPPED);
  };
  player_.Start(play);
}

void DesktopSecondAdSdk::LateFrame() {
  std::vector<PendingLoad> done = TakeDueLoads(loads_, engine::Time::deltaTime);
  for (auto& l : done) {
    if (l.fill) {
      // Inserted before the answer, so the handler can call Show at once. Two loads of one
      // placement are both answered but leave a single entry, good for one show.
      loaded_.insert(l.placementId);
      if (l.listener.onLoaded) l.listener.onLoaded(l.placementId);
    } else if (l.listener.onFailed) {
      l.listener.onFailed(l.placementId, LoadError::NO_FILL, "No fill.");
    }
  }
  player_.Advance(engine::Time::deltaTime);
}

}  // namespace tempodash
