#pragma once
// A cloud of short-lived camera-facing sprites: sparks, glows, smoke, rings.
//
// A system emits by rate while it plays and by bursts at set times of its
// cycle; each particle starts somewhere in a sphere around the object, flies
// inside a cone about a direction, and is pulled by gravity, slowed by drag
// and (in local space) swung round the object's up axis, while its size and
// colour follow curves over its life. Particles live in world space (a trail
// left behind a moving object) or in the object's own space (a glow that
// rides along).
//
// Systems are simulated by ParticleWorld from the engine's scaled frame time
// (a paused game freezes them), with their own generator seeded per system,
// so the same steps always give the same particles and the game's shared
// random sequence is never touched. A system costs nothing per frame until
// it plays, and leaves the world's list once it has stopped and its last
// particle has died.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

// A value over a particle's life t = 0..1, linear between keys sorted by t.
template <typename T>
struct LifeCurve {
  std::vector<std::pair<float, T>> keys;

  LifeCurve(T value = T(1.0f)) : keys{{0.0f, value}} {}  // NOLINT: a constant converts implicitly
  LifeCurve(std::initializer_list<std::pair<float, T>> k) : keys(k) {}
  T Evaluate(float t) const {
    if (keys.empty()) return T(1.0f);
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
      if (t <= keys[i].first) {
        const auto& [t0, a] = keys[i - 1];
        const auto& [t1, b] = keys[i];
        float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
        return a + (b - a) * f;
      }
    return keys.back().second;
  }
};

// A number picked uniformly between min and max for each particle.
struct ParticleRange {
  float min = 0.0f, max = 0.0f;
  ParticleRange(float v = 0.0f) : min(v), max(v) {}  // NOLINT: a constant converts implicitly
  ParticleRange(float a, float b) : min(a), max(b) {}
};

struct Particle {
  glm::vec3 position{0.0f};  // in the system's space
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};  // start colour, times colourOverLife
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;  // start size, times sizeOverLife
  float rotation = 0.0f;  // degrees, in the view plane
  float spin = 0.0f;  // degrees per second
  float life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Component {
 public:
  enum class Space { World, Local };
  // The sprite's picture; the renderer draws them, the system only names them.
  enum class Sprite { Soft, Spark, Star, Ring };
  enum class Blend { Additive, Alpha };
  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
  };

  struct Settings {
    float duration = 1.0f;  // one emission cycle
    bool looping = true;
    bool playOnEnable = true;
    int maxParticles = 200;
    Space space = Space::World;
    uint32_t seed = 1;

    float rateOverTime = 10.0f;  // particles per second while emitting
    float rateOverDistance = 0.0f;  // particles per unit the object moves (world space): trails
    std::vector<Burst> bursts;

    float radius = 0.0f;  // particles start inside this sphere around the object
    bool onSurface = false;  // or on its surface (a shell of streaks round the camera)
    glm::vec3 direction{0, 1, 0};  // in the object's space
    float coneAngle = 25.0f;  // degrees off `direction`; 180 flies every way
    ParticleRange lifetime{1.0f};
    ParticleRange speed{1.0f};
    ParticleRange size{0.2f};
    ParticleRange rotation{0.0f};
    ParticleRange spin{0.0f};
    std::vector<glm::vec4> colors{glm::vec4(1.0f)};  // each particle takes one
    bool oneColorPerEmit = false;  // a whole burst takes the same one

    glm::vec3 gravity{0.0f};  // acceleration, in the simulation's space
    float drag = 0.0f;  // velocity falls by e^-drag per second
    float orbit = 0.0f;  // degrees per second round the object's up axis (local space)

    LifeCurve<float> sizeOverLife{1.0f};
    LifeCurve<glm::vec4> colorOverLife{glm::vec4(1.0f)};

    Sprite sprite = Sprite::Soft;
    Blend blend = Blend::Additive;
    float stretch = 0.0f;  // seconds of motion drawn as the sprite's length (streaks)
    // Off for a glow that hugs its object, so the ground it stands on never cuts it in half.
    bool depthTest = true;

    // Emitted where each particle dies (fireworks' bursts), while it lives.
    Ref<ParticleSystem> onDeath;
    int onDeathCount = 0;
  };

  Settings settings;

  ~ParticleSystem() override;

  // Starts (or restarts) a cycle: emission runs from the cycle's start.
  void Play();
  // Ends emission; particles alive go on to the end of their life unless `clear`.
  void Stop(bool clear = false);
  // Removes every particle at once.
  void Clear();
  // Emits `count` particles now, at the object (or at `worldPosition`), up to
  // the cap; nothing while the system is switched off.
  void Emit(int count);
  void EmitAt(const glm::vec3& worldPosition, int count);
  // Advances by `dt` seconds (ParticleWorld calls it each frame).
  void Simulate(float dt);

  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }
  // From the system's space to world space.
  glm::mat4 simulationToWorld() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Spawn(int count, const glm::vec3& from, const glm::vec3& to, float dt, const glm::vec3* at);
  float Next();  // uniform in [0, 1)
  float Pick(const ParticleRange& r) { return r.min + (r.max - r.min) * Next(); }
  void Join();
  void Leave();

  std::vector<Particle> particles_;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;
  float distanceCarry_ = 0.0f;
  size_t nextBurst_ = 0;
  bool emitting_ = false;
  bool listed_ = false;
  bool seeded_ = false;
  uint64_t rng_ = 0;
  glm::vec3 lastEmitter_{0.0f};
  bool haveLastEmitter_ = false;
};

}  // namespace engine
