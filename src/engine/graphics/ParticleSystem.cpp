/*
 * Simulates one emitter's sprites: spawns particles, moves and ages them, and drops the dead. Play
 * resets the cycle, joins the ParticleWorld list and runs a zero-length step; after that each
 * Simulate first advances the living, then works out what the cycle owes and hands it to Spawn.
 * Emit and EmitAt reach Spawn directly, without starting a cycle. Fractions of a particle are
 * carried from step to step. The world's list holds a plain pointer, so Leave must run before the
 * system is gone, and the destructor sees to that.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/graphics/ParticleWorld.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
// A direction inside a cone of `angle` degrees about +Y, from two uniform numbers.
glm::vec3 ConeDirection(float angle, float u, float v) {
  // At 60 degrees cosMax is 0.5, so c runs from 1 down to 0.5; at 180 it runs down to -1 and
  // covers the whole sphere.
  const float cosMax = std::cos(glm::radians(std::clamp(angle, 0.0f, 180.0f)));
  const float c = 1.0f - u * (1.0f - cosMax);  // uniform over the cap's area
  const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
  const float phi = v * 6.2831853f;
  return {s * std::cos(phi), c, s * std::sin(phi)};
}
}  // namespace

ParticleSystem::~ParticleSystem() { Leave(); }

float ParticleSystem::Next() {
  // Seeding waits for the first draw, so the seed has to be set before then; playing again carries
  // the sequence on rather than restarting it.
  if (!seeded_) {
    rng_ = 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(settings.seed) * 0xBF58476D1CE4E5B9ull);
    seeded_ = true;
  }
  // splitmix64: small, fast and the same on every machine.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so dividing by 2^24 never rounds up to 1.
  return static_cast<float>(z >> 40) / 16777216.0f;
}

void ParticleSystem::Join() {
  if (listed_) return;
  if (ParticleWorld* world = ParticleWorld::Get()) {
    world->Add(this);
    listed_ = true;
  }
}

void ParticleSystem::Leave() {
  if (!listed_) return;
  listed_ = false;
  if (ParticleWorld* world = Engine::Instance() ? Engine::Instance()->GetSystem<ParticleWorld>() : nullptr)
    world->Remove(this);
}

void ParticleSystem::OnEnable() {
  if (settings.playOnEnable) {
    Clear();
    Play();
  }
}

void ParticleSystem::OnDisable() { Stop(true); }

namespace {
// With no engine there is no world to ask, and effects count as drawn; a system can then play but
// has to be stepped by hand.
bool Drawn() {
  ParticleWorld* world = ParticleWorld::Get();
  return !world || world->enabled();
}
}  // namespace

void ParticleSystem::Play() {
  if (!gameObject() || !isActiveAndEnabled() || !Drawn()) return;
  emitting_ = true;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
  distanceCarry_ = 0.0f;
  nextBurst_ = 0;
  // Forgets the old position, so a replay elsewhere draws no trail across the gap.
  haveLastEmitter_ = false;
  Join();
  // Bursts at the very start of the cycle go off at once, so an effect shows on the frame it is played.
  Simulate(0.0f);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  if (particles_.empty()) Leave();
}

void ParticleSystem::Clear() {
  particles_.clear();
  if (!emitting_) Leave();
}

glm::mat4 ParticleSystem::simulationToWorld() const {
  if (settings.space == Space::World || !gameObject()) return glm::mat4(1.0f);
  return transform().localToWorldMatrix();
}

void ParticleSystem::Emit(int count) {
  if (!gameObject() || count <= 0 || !isActiveAndEnabled() || !Drawn()) return;
  const glm::vec3 here = transform().position();
  Spawn(count, here, here, 0.0f, nullptr);
  if (!particles_.empty()) Join();
}

void ParticleSystem::EmitAt(const glm::vec3& worldPosition, int count) {
  if (!gameObject() || count <= 0 || !isActiveAndEnabled() || !Drawn()) return;
  Spawn(count, worldPosition, worldPosition, 0.0f, &worldPosition);
  if (!particles_.empty()) Join();
}

void ParticleSystem::Spawn(int count, const glm::vec3& from, const glm::vec3& to, float dt, const glm::vec3* at) {
  const Settings& s = settings;
  // With a cap of 200 and 195 alive, a request for 20 gives 5; the rest are dropped, not owed.
  count = std::min(count, s.maxParticles - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  const bool world = s.space == Space::World;
  const glm::quat rotation = world ? transform().rotation() : glm::quat(1, 0, 0, 0);
  glm::vec3 axis = glm::length(s.direction) > 1e-6f ? glm::normalize(s.direction) : glm::vec3(0, 1, 0);
  const glm::quat toAxis(glm::vec3(0, 1, 0), axis);
  glm::vec4 burstColor = s.colors.empty() ? glm::vec4(1.0f) : s.colors[0];
  if (s.oneColorPerEmit && s.colors.size() > 1)
    burstColor = s.colors[std::min(s.colors.size() - 1, static_cast<size_t>(Next() * s.colors.size()))];
  for (int i = 0; i < count; ++i) {
    Particle p;
    // Particles of one step are spread along the emitter's path and aged by
    // their share of the step, so a fast emitter leaves an even trail.
    const float f = count > 1 ? (static_cast<float>(i) + 0.5f) / static_cast<float>(count) : 1.0f;
    glm::vec3 dir = toAxis * ConeDirection(s.coneAngle, Next(), Next());
    glm::vec3 offset(0.0f);
    if (s.radius > 0.0f) {
      offset = ConeDirection(180.0f, Next(), Next());
      // The cube root spreads starts evenly through the volume: a draw of 0.125 lands at half the
      // radius, and that inner half holds an eighth of the sphere.
      offset *= s.onSurface ? s.radius : s.radius * std::cbrt(Next());
    }
    if (world) {
      dir = rotation * dir;
      offset = rotation * offset;
      p.position = (at ? *at : from + (to - from) * f) + offset;
    } else {
      p.position = offset;
    }
    // Each Pick uses up one draw even for a constant range, so adding or removing one changes what
    // the same seed produces.
    p.velocity = dir * Pick(s.speed);
    p.lifetime = std::max(Pick(s.lifetime), 1e-3f);
    p.size = Pick(s.size);
    p.rotation = Pick(s.rotation);
    p.spin = Pick(s.spin);
    if (s.oneColorPerEmit || s.colors.size() <= 1) p.color = burstColor;
    else p.color = s.colors[std::min(s.colors.size() - 1, static_cast<size_t>(Next() * s.colors.size()))];
    // Four particles over a 0.02 s step get f = 0.125, 0.375, 0.625 and 0.875, so the first is
    // 0.0175 s old and the last 0.0025.
    p.age = dt * (1.0f - f);
    p.position += p.velocity * p.age;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!gameObject()) return;
  const Settings& s = settings;
  dt = std::max(dt, 0.0f);
  // Age and move the living; the dying may set off their sub-emitter.
  if (dt > 0.0f && !particles_.empty()) {
    // Exponential decay makes two half steps slow a particle as much as one whole step.
    const float keep = s.drag > 0.0f ? std::exp(-s.drag * dt) : 1.0f;
    const bool orbit = s.orbit != 0.0f && s.space == Space::Local;
    const float turn = glm::radians(s.orbit * dt), c = std::cos(turn), sn = std::sin(turn);
    const glm::mat4 toWorld = simulationToWorld();
    ParticleSystem* sub = s.onDeathCount > 0 ? s.onDeath.Get() : nullptr;
    // Emitting into itself would grow particles_ while the loop holds a reference into it.
    if (sub == this) sub = nullptr;
    size_t out = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
      Particle& p = particles_[i];
      p.age += dt;
      if (p.age >= p.lifetime) {
        if (sub) sub->EmitAt(glm::vec3(toWorld * glm::vec4(p.position, 1.0f)), s.onDeathCount);
        continue;
      }
      p.velocity = (p.velocity + s.gravity * dt) * keep;
      p.position += p.velocity * dt;
      if (orbit) {
        const glm::vec3 q = p.position;
        p.position.x = q.x * c + q.z * sn;
        p.position.z = -q.x * sn + q.z * c;
      }
      p.rotation += p.spin * dt;
      // Survivors slide down over the dead in order: if B of A, B, C dies, C moves to slot 1.
      particles_[out++] = p;
    }
    particles_.resize(out);
  }
  // Emission over the cycle: rate and bursts.
  if (emitting_) {
    const glm::vec3 here = transform().position();
    const glm::vec3 from = haveLastEmitter_ ? lastEmitter_ : here;
    const float duration = std::max(s.duration, 0.01f);
    float start = cycleTime_;
    float left = dt;
    // Runs once even when dt is zero, so bursts at time 0 fire from Play. With duration 1, a
    // looping step of 0.3 from 0.9 covers 0.9 to 1, then 0 to 0.2.
    do {
      const float end = std::min(start + left, duration);
      const float span = end - start;
      // Bursts must be sorted by time, as an early one placed after a late one waits behind it.
      while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= end + 1e-6f) {
        Spawn(s.bursts[nextBurst_].count, here, here, 0.0f, nullptr);
        ++nextBurst_;
      }
      rateCarry_ += s.rateOverTime * span;
      // At 10 per second a 0.25 s step owes 2.5: two spawn and 0.5 carries over.
      if (rateCarry_ >= 1.0f) {
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        Spawn(n, from, here, dt, nullptr);
      }
      left -= span;
      start = end;
      if (start >= duration - 1e-6f) {
        if (!s.looping) {
          emitting_ = false;
          break;
        }
        start = 0.0f;
        nextBurst_ = 0;
      }
    } while (left > 1e-6f);
    cycleTime_ = start;
    // A trail: so many particles per unit moved, spread along the way, none while standing still.
    if (emitting_ && s.rateOverDistance > 0.0f && s.space == Space::World) {
      distanceCarry_ += s.rateOverDistance * glm::length(here - from);
      if (distanceCarry_ >= 1.0f) {
        const int n = static_cast<int>(distanceCarry_);
        distanceCarry_ -= static_cast<float>(n);
        Spawn(n, from, here, dt, nullptr);
      }
    }
    lastEmitter_ = here;
    haveLastEmitter_ = true;
  }
  if (!emitting_ && particles_.empty()) Leave();
}

}  // namespace engine
