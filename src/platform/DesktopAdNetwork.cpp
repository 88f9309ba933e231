/*
 * Moves two independent slots, rewarded and interstitial, through idle, loading, loaded and
 * showing. One timer serves both waits, since a slot never loads and shows at once. Update counts
 * it down.
 */
#include "platform/DesktopAdNetwork.h"

#include "engine/time/Time.h"

namespace tempodash {

void DesktopAdNetwork::Load(Slot& slot) {
  if (slot.loading || slot.loaded || slot.showing) return;
  slot.loading = true;
  ++slot.loadsStarted;
  // The result is fixed when the load starts, so changing failLoads_ midway affects only later
  // loads.
  slot.willFail = failLoads_;
  slot.timer = loadSeconds;
  if (loadSeconds <= 0.0f) FinishLoad(slot);
}

void DesktopAdNetwork::FinishLoad(Slot& slot) {
  slot.loading = false;
  slot.loaded = !slot.willFail;
}

bool DesktopAdNetwork::Show(Slot& slot, RewardCallback onClosed) {
  if (!slot.loaded || slot.showing) return false;
  slot.loaded = false;
  slot.showing = true;
  slot.timer = showSeconds;
  slot.onClosed = std::move(onClosed);
  return true;
}

void DesktopAdNetwork::Advance(Slot& slot, float dt) {
  if (slot.loading) {
    slot.timer -= dt;
    if (slot.timer <= 0.0f) FinishLoad(slot);
    return;
  }
  if (!slot.showing) return;
  slot.timer -= dt;
  if (slot.timer > 0.0f) return;
  slot.showing = false;
  // The callback is taken out and the reload started before it runs, so it already sees the slot's
  // next state.
  RewardCallback done = std::move(slot.onClosed);
  slot.onClosed = nullptr;
  Load(slot);
  if (done && outcome_ != ShowOutcome::NeverCloses) done(outcome_ == ShowOutcome::Watched);
}

void DesktopAdNetwork::Update() {
  const float dt = engine::Time::deltaTime;
  Advance(rewarded_, dt);
  Advance(interstitial_, dt);
}

}  // namespace tempodash
