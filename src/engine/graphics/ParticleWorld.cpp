/*
 * Keeps the list of playing particle systems and steps each by the scaled frame time. The list may
 * change in the middle of a step: additions go on the end and wait for the next frame, while
 * removals leave a null that is erased afterwards.
 */
#include "engine/graphics/ParticleWorld.h"

#include <algorithm>

#include "engine/graphics/ParticleSystem.h"
#include "engine/time/Time.h"

namespace engine {

ParticleWorld* ParticleWorld::Get() {
  Engine* engine = Engine::Instance();
  return engine ? &engine->System<ParticleWorld>() : nullptr;
}

void ParticleWorld::Add(ParticleSystem* system) { systems_.push_back(system); }

void ParticleWorld::Remove(ParticleSystem* system) {
  auto it = std::find(systems_.begin(), systems_.end(), system);
  if (it == systems_.end()) return;
  // Erasing here would shift the next system into a slot LateFrame has already passed.
  if (stepping_) *it = nullptr;  // compacted after the step
  else systems_.erase(it);
}

void ParticleWorld::LateFrame() {
  if (paused_) return;
  stepping_ = true;
  const float dt = Time::deltaTime;
  // Systems that join during the step (a sub-emitter's first burst) are stepped from the next frame.
  const size_t n = systems_.size();
  for (size_t i = 0; i < n; ++i)
    if (ParticleSystem* s = systems_[i]) s->Simulate(dt);
  stepping_ = false;
  std::erase(systems_, nullptr);
}

size_t ParticleWorld::count() const {
  return static_cast<size_t>(std::count_if(systems_.begin(), systems_.end(), [](auto* s) { return s; }));
}

size_t ParticleWorld::particleCount() const {
  size_t total = 0;
  for (ParticleSystem* s : systems_)
    if (s) total += s->particleCount();
  return total;
}

}  // namespace engine
