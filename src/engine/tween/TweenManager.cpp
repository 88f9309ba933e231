#include "engine/tween/TweenManager.h"

#include "engine/time/Time.h"

namespace engine {

TweenManager::TweenManager() : owner_(Engine::Instance()) { current_ = this; }

TweenManager::~TweenManager() {
  if (current_ == this) current_ = nullptr;
}

TweenManager* TweenManager::Get() {
  Engine* e = Engine::Instance();
  if (!e) return nullptr;
  // Every new tween asks: the engine's own manager is known without a search
  // through the engine's systems.
  if (current_ && current_->owner_ == e) return current_;
  return &e->System<TweenManager>();
}

void TweenManager::LateFrame() { Step(Time::deltaTime, Time::unscaledDeltaTime); }

void TweenManager::Step(float scaledDt, float unscaledDt) {
  ++stepCount_;
  stepping_ = true;
  ++busy_;
  // Tweens added by callbacks during the walk wait for the next frame.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* c = order_[i];
    if (c->parent != nullptr || c->killed || c->paused || c->bornStep == stepCount_) continue;
    c->elapsed += c->unscaled ? unscaledDt : scaledDt;
    c->GoTo(c->elapsed);
    if (c->killed) {
      needSweep_ = true;
    } else if (c->completed && !c->Infinite()) {
      c->killed = true;
      needSweep_ = true;
      if (c->onKill) c->onKill();
    }
  }
  stepping_ = false;
  --busy_;
  if (needSweep_) Sweep();
}

TweenCore* TweenManager::Allocate() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.id = (static_cast<uint64_t>(++serial_) << 32) | index;
  slot.core = std::make_unique<TweenCore>();
  slot.core->id = slot.id;
  // A tween made by a callback during the walk waits for the next frame.
  slot.core->bornStep = stepping_ ? stepCount_ : -1;
  order_.push_back(slot.core.get());
  return slot.core.get();
}

TweenCore* TweenManager::Create(std::unique_ptr<TweenValue> value, float duration) {
  TweenCore* c = Allocate();
  c->value = std::move(value);
  c->duration = duration > 0.0f ? duration : 0.0f;
  return c;
}

TweenCore* TweenManager::CreateSequence() {
  TweenCore* c = Allocate();
  c->isSequence = true;
  c->ease = Ease::Linear;
  return c;
}

TweenCore* TweenManager::Find(uint64_t id) const {
  uint32_t index = static_cast<uint32_t>(id & 0xffffffffu);
  if (id == 0 || index >= slots_.size() || slots_[index].id != id) return nullptr;
  TweenCore* c = slots_[index].core.get();
  return c != nullptr && !c->killed ? c : nullptr;
}

bool TweenManager::Holds(const TweenCore* core, const void* target) {
  if (core->target == target) return true;
  for (auto& child : core->children)
    if (Holds(child.core, target)) return true;
  return false;
}

int TweenManager::Kill(const void* target, bool complete) {
  if (target == nullptr) return 0;
  int stopped = 0;
  ++busy_;  // keeps the list still while it is walked
  for (size_t i = 0; i < order_.size(); ++i) {
    TweenCore* c = order_[i];
    if (c->parent != nullptr || c->killed || !Holds(c, target)) continue;
    Kill(c, complete);
    ++stopped;
  }
  --busy_;
  if (needSweep_) Sweep();  // nothing to release when nothing was stopped
  return stopped;
}

void TweenManager::KillAll(bool complete) {
  ++busy_;
  for (size_t i = 0; i < order_.size(); ++i) {
    TweenCore* c = order_[i];
    if (c->parent == nullptr && !c->killed) Kill(c, complete);
  }
  --busy_;
  Sweep();
}

void TweenManager::Kill(TweenCore* core, bool complete) {
  if (core == nullptr || core->killed || core->parent != nullptr) return;
  ++busy_;
  if (complete) Complete(core);
  if (!core->killed) {
    core->killed = true;
    if (core->onKill) core->onKill();
  }
  --busy_;
  needSweep_ = true;
  Sweep();
}

void TweenManager::Complete(TweenCore* core) {
  if (core == nullptr || core->killed || core->parent != nullptr) return;
  ++busy_;
  core->completed = false;
  core->GoTo(core->Span(), true);
  if (!core->killed) {  // else its target died, or a callback killed it
    core->killed = true;
    if (core->onKill) core->onKill();
  }
  --busy_;
  needSweep_ = true;
  Sweep();
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (auto& s : slots_)
    if (s.core && s.core->parent == nullptr && !s.core->killed) ++n;
  return n;
}

bool TweenManager::IsTweening(const void* target) const {
  for (auto& s : slots_)
    if (s.core && s.core->parent == nullptr && !s.core->killed && Holds(s.core.get(), target)) return true;
  return false;
}

void TweenManager::Release(TweenCore* core) {
  for (auto& child : core->children) Release(child.core);
  uint32_t index = static_cast<uint32_t>(core->id & 0xffffffffu);
  slots_[index].core.reset();
  slots_[index].id = 0;
  free_.push_back(index);
}

// Releasing waits until no tween code is on the stack: a callback may kill the
// very tween that is calling it.
void TweenManager::Sweep() {
  if (busy_ > 0) return;
  needSweep_ = false;
  size_t kept = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    TweenCore* c = order_[i];
    if (c->parent != nullptr) continue;  // played by its sequence from now on
    if (c->killed) dead_.push_back(c);
    else order_[kept++] = c;
  }
  order_.resize(kept);
  // Released after the walk: releasing a sequence frees children listed later.
  for (TweenCore* c : dead_) Release(c);
  dead_.clear();
}

}  // namespace engine
