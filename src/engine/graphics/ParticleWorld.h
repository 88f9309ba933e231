#pragma once
// The engine system that steps the particle systems that are playing, once a
// frame after the routines, by the scaled frame time. Systems join when they
// start playing and leave once they have stopped and emptied, so idle
// effects cost nothing; the renderer draws the systems listed here.
#include <vector>

#include "engine/Engine.h"

namespace engine {

class ParticleSystem;

class ParticleWorld : public EngineSystem {
 public:
  void LateFrame() override;

  // The playing systems, in the order they joined (nulls are left for a moment
  // by systems that left during the step).
  const std::vector<ParticleSystem*>& systems() const { return systems_; }
  size_t count() const;
  size_t particleCount() const;

  // While paused no system is stepped: every particle holds where it is (a
  // paused run's sparks and smoke stand still with the car).
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // Off when nothing will ever draw them (headless runs, level checks,
  // benchmarks): systems then neither play nor emit, so effects cost nothing.
  // Particles never touch a game rule, so a run's outcome is the same.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  // The world of the running engine, made on first use; null without an engine.
  static ParticleWorld* Get();

 private:
  friend class ParticleSystem;
  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);

  std::vector<ParticleSystem*> systems_;
  bool stepping_ = false;
  bool paused_ = false;
  bool enabled_ = true;
};

}  // namespace engine
