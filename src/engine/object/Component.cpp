/*
 * Turns changes of the enabled flag, the object's activity and queued destruction into hook calls.
 * RefreshActivity compares the wanted state with activeNow_ and acts only on a difference, so
 * calling it again without a change is harmless. Dispose is the final step and marks the component
 * dead. Routines are handed to the engine with this component as their owner, which lets
 * deactivation stop them together.
 */
#include "engine/object/Component.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshActivity();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyQueued_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::RefreshActivity() {
  Engine* engine = Engine::Instance();
  bool shouldBeActive = isActiveAndEnabled();
  if (engine && engine->DeferringAwake() && shouldBeActive && !awoken_) return;  // runs when the build ends
  if (shouldBeActive && !awoken_) {
    // Set before the hook runs, so that an Awake which toggles activity and re-enters here is not
    // called a second time.
    awoken_ = true;
    Awake();
    shouldBeActive = isActiveAndEnabled();  // Awake may deactivate its own object
  }
  if (shouldBeActive && !activeNow_) {
    activeNow_ = true;
    if (engine) engine->ComponentActivated(this);
    OnEnable();
  } else if (!shouldBeActive && activeNow_) {
    // Cleared before OnDisable for the same reason: a nested refresh must not see a stale active
    // state.
    activeNow_ = false;
    if (engine) {
      engine->ComponentDeactivated(this);
      engine->Routines().StopAll(this);
    }
    OnDisable();
  }
}

void Component::Dispose() {
  if (!IsAlive()) return;
  if (activeNow_) {
    activeNow_ = false;
    OnDisable();
  }
  if (Engine* engine = Engine::Instance()) {
    engine->ComponentDeactivated(this);
    engine->Routines().StopAll(this);
  }
  // OnDestroy pairs with Awake, so a component whose object was never active gets neither. The
  // token dies afterwards, which keeps Refs to this component valid inside the hook.
  if (awoken_) OnDestroy();
  MarkDead();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  Engine* engine = Engine::Instance();
  if (!engine || !isActiveAndEnabled()) return {};
  return engine->Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (Engine* engine = Engine::Instance()) engine->Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (Engine* engine = Engine::Instance()) engine->Routines().StopAll(this);
}

}  // namespace engine
