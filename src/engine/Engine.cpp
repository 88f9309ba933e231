/*
 * Runs the game one frame at a time: the fixed steps that fit the elapsed time, then Update,
 * LateUpdate, routines, systems and scene work, with queued destruction held until the end. Active
 * components sit in one list per hook and remember their slot in it, so leaving a list only blanks
 * an entry and the gaps are closed after the walk. Components waiting to start and objects waiting
 * to be destroyed are held by reference and looked up again before use, since a hook may have
 * removed them meanwhile.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr size_t kNoSlot = static_cast<size_t>(-1);
constexpr int kUpdate = 0, kLateUpdate = 1, kFixedUpdate = 2;
constexpr unsigned kHookBits[3] = {1, 2, 4};  // Component::kUpdateHook, kLateUpdateHook, kFixedUpdateHook
}  // namespace

Engine::Engine() {
  assert(instance_ == nullptr && "only one Engine may exist at a time");
  instance_ = this;
  Time::Reset();
  Text::SetSizeScale(1.0f);
}

Engine::~Engine() {
  // Routines go first so that none outlives the scenes it works on, and the second Clear drops
  // whatever the teardown added. instance_ stays set until then, so code that runs during the
  // teardown can still reach the engine.
  routines_.Clear();
  scenes_.UnloadAll();
  systems_.clear();
  routines_.Clear();
  instance_ = nullptr;
  Time::Reset();
}

void Engine::EndDeferredAwake() {
  assert(deferDepth_ > 0 && "EndDeferredAwake without BeginDeferredAwake");
  // Deferrals nest, and only the outermost end wakes the components. The list is moved out first
  // because waking one may register or defer others; those destroyed in the meantime no longer
  // resolve and are skipped.
  if (--deferDepth_ > 0) return;
  std::vector<Ref<Component>> pending = std::move(deferred_);
  deferred_.clear();
  for (auto& r : pending)
    if (Component* c = r.Get()) c->RefreshActivity();
}

void Engine::RegisterComponent(Component* component) {
  if (deferDepth_ > 0) deferred_.push_back(MakeRef(component));
}

void Engine::AddToHook(int hook, Component* c) {
  // A component already listed is not added twice, and one whose hook is marked unused stays out
  // for good, even when it is activated again.
  if (c->listSlot_[hook] != kNoSlot || (c->unusedHooks_ & kHookBits[hook])) return;
  c->listSlot_[hook] = hooks_[hook].items.size();
  hooks_[hook].items.push_back(c);
}

void Engine::RemoveFromHook(int hook, Component* c) {
  size_t slot = c->listSlot_[hook];
  if (slot == kNoSlot) return;
  HookList& list = hooks_[hook];
  if (slot < list.items.size() && list.items[slot] == c) {
    // Blanked rather than erased: a walk may be under way, and erasing would shift later
    // components past its index and make their stored slots wrong.
    list.items[slot] = nullptr;
    list.holes = true;
  }
  c->listSlot_[hook] = kNoSlot;
}

void Engine::ComponentActivated(Component* c) {
  for (int h = 0; h < 3; ++h) AddToHook(h, c);
  if (!c->started_) unstarted_.push_back(MakeRef(c));
}

void Engine::ComponentDeactivated(Component* c) {
  for (int h = 0; h < 3; ++h) RemoveFromHook(h, c);
}

size_t Engine::UpdatingCount() const {
  auto& items = hooks_[kUpdate].items;
  return static_cast<size_t>(std::count_if(items.begin(), items.end(), [](Component* c) { return c; }));
}

// Closes the gaps in place and keeps the call order. Each component's slot is rewritten as it
// moves, because RemoveFromHook finds the entry through it.
void Engine::Compact(int hook) {
  HookList& list = hooks_[hook];
  if (!list.holes) return;
  size_t out = 0;
  for (Component* c : list.items) {
    if (!c) continue;
    c->listSlot_[hook] = out;
    list.items[out++] = c;
  }
  list.items.resize(out);
  list.holes = false;
}

void Engine::Walk(int hook) {
  // Components that join during the walk are called from the next walk.
  HookList& list = hooks_[hook];
  // The count is fixed here, and items are reached by index, because a hook may append to the list
  // and move its storage. Removal leaves a gap, so the indexes stay valid until Compact.
  size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    if (!c || !c->started_) continue;
    switch (hook) {
      case kUpdate: c->Update(); break;
      case kLateUpdate: c->LateUpdate(); break;
      default: c->FixedUpdate(); break;
    }
    // The hook may have destroyed or deactivated c; only touch it if still listed.
    if (i < list.items.size() && list.items[i] == c && (c->unusedHooks_ & kHookBits[hook])) RemoveFromHook(hook, c);
  }
  Compact(hook);
}

void Engine::RunStarts() {
  if (unstarted_.empty()) return;
  // Start may activate more components; they start in the same pass.
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Component* c = unstarted_[i].Get();
    // A component that was switched off and on before its Start is queued twice; the started_ test
    // skips the second entry. One that is inactive now is dropped and queued again by
    // ComponentActivated.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  unstarted_.clear();  // those that were inactive re-queue when they become active
}

void Engine::RunFixedStep() {
  float saved = Time::deltaTime;
  // Code run in a fixed step reads deltaTime too, so it holds the fixed step for the duration and
  // gets the frame's value back afterwards.
  Time::deltaTime = Time::fixedDeltaTime;
  Time::fixedTime += Time::fixedDeltaTime;
  Walk(kFixedUpdate);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep();
  Time::deltaTime = saved;
}

void Engine::Frame(float dt) {
  inFrame_ = true;
  // Written as a negated test so that NaN becomes 0 along with negative times.
  if (!(dt > 0.0f)) dt = 0.0f;
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::unscaledTime += dt;

  // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next
  // frame. The scaled time is used, so a time scale of 0 adds nothing.
  fixedAccumulator_ += Time::deltaTime;
  int steps = 0;
  // A tiny epsilon keeps 0.02 + 0.02 + ... from missing a step to rounding.
  while (fixedAccumulator_ + 1e-6f >= Time::fixedDeltaTime && steps < Time::maxFixedStepsPerFrame) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    // Runs before each step because Walk skips components that have not started; one activated by
    // the previous step thus gets its Start before its first FixedUpdate.
    RunStarts();
    RunFixedStep();
    ++steps;
  }
  if (steps == Time::maxFixedStepsPerFrame && fixedAccumulator_ > Time::fixedDeltaTime)
    fixedAccumulator_ = 0.0f;  // drop the backlog rather than spiral
  // The epsilon can let a step run slightly early, which leaves a tiny negative remainder.
  if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;

  Time::time += Time::deltaTime;
  ++Time::frameCount;

  RunStarts();
  Walk(kUpdate);
  Walk(kLateUpdate);
  routines_.Step();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame();
  scenes_.StepAsync();

  FlushDestroys();
  inFrame_ = false;
  // A requested scene load waits until here, when no hook list is being walked and the queued
  // destroys are done.
  scenes_.ApplyPendingLoad();
}

void Engine::QueueDestroy(GameObject* object) { destroyObjects_.push_back(MakeRef(object)); }
void Engine::QueueDestroy(Component* component) { destroyComponents_.push_back(MakeRef(component)); }

void Engine::FlushDestroys() {
  // OnDestroy hooks may destroy more; loop until the queues stay empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queue is moved out before the loop, since disposing may queue more, which would
    // otherwise change the vector being walked.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      // The owner is fetched before Dispose, while the component still surely has it.
      GameObject* owner = c->gameObject();
      c->Dispose();
      owner->RemoveDeadComponents();
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects) {
      GameObject* o = ref.Get();
      if (!o) continue;
      // The hooks run while the object is still attached; Detach then hands over its ownership,
      // and reset deletes it.
      o->RunOnDestroy();
      std::unique_ptr<GameObject> self = o->Detach();
      self.reset();
    }
  }
}

}  // namespace engine
