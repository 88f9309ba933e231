// Particle systems: bursts up to the cap, lifetimes, the paused clock, stop
// and clear, the same particles for the same seed, world and local space,
// and sub-emitters.
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleWorld.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

using engine::ParticleSystem;

// Settings are filled in while the object is inactive, because activation starts the system and
// fires a burst due at time zero straight away. A test that changes a setting, the seed included,
// must do so before SetActive(true).
class ParticleTest : public EngineTest {
 protected:
  // A one-shot system that only bursts, made inactive so the test says when it plays.
  ParticleSystem* Make(int burst, int cap, float lifetime, const std::string& name = "fx") {
    auto* o = engine::GameObject::Create(name);
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->settings.looping = false;
    ps->settings.duration = 0.1f;
    ps->settings.rateOverTime = 0.0f;
    ps->settings.bursts = {{0.0f, burst}};
    ps->settings.maxParticles = cap;
    ps->settings.lifetime = lifetime;
    ps->settings.speed = {1.0f, 3.0f};
    ps->settings.coneAngle = 180.0f;
    return ps;
  }
  static engine::ParticleWorld& World() { return *engine::ParticleWorld::Get(); }
};

TEST_F(ParticleTest, ABurstSpawnsItsCountUpToTheCapAndTheParticlesDieAtTheirLifetime) {
  struct Case {
    int burst, cap;
    size_t expected;
  };
  // The middle case asks for 30 with room for 12, so the surplus 18 are dropped. The last shows
  // that a burst of zero spawns nothing.
  for (Case c : {Case{30, 100, 30}, Case{30, 12, 12}, Case{0, 10, 0}}) {
    ParticleSystem* ps = Make(c.burst, c.cap, 0.5f);
    ps->gameObject()->SetActive(true);  // plays on enable, the burst goes off at once
    EXPECT_EQ(ps->particleCount(), c.expected) << c.burst << " of at most " << c.cap;
    engine::GameObject::DestroyImmediate(ps->gameObject());
  }
  ParticleSystem* ps = Make(20, 100, 0.5f);
  ps->gameObject()->SetActive(true);
  Step(27, 1.0f / 60.0f);  // 0.45 s
  EXPECT_EQ(ps->particleCount(), 20u);
  // Emission ended after the 0.1 s duration, yet the system still counts as playing while its
  // particles live.
  EXPECT_TRUE(ps->isPlaying());
  Step(4, 1.0f / 60.0f);  // past 0.5 s
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(World().count(), 0u) << "a finished system leaves the world";
}

TEST_F(ParticleTest, RateEmitsEvenlyAndLoopingRepeatsTheBursts) {
  // The 10 s lifetime outlasts the run and the cap is far above 102, so the live count equals the
  // number emitted.
  ParticleSystem* ps = Make(5, 1000, 10.0f);
  ps->settings.looping = true;
  ps->settings.duration = 1.0f;
  ps->settings.rateOverTime = 30.0f;
  ps->gameObject()->SetActive(true);
  Step(145, 0.02f);  // 2.9 s: three cycles' bursts and 87 by rate
  // 2.9 s at 30 a second lands exactly on the 87th particle, so rounding in the summed steps may
  // leave it one short.
  EXPECT_NEAR(static_cast<double>(ps->particleCount()), 5 * 3 + 87, 1.0);
}

TEST_F(ParticleTest, APausedClockFreezesParticles) {
  ParticleSystem* ps = Make(10, 100, 1.0f);
  ps->gameObject()->SetActive(true);
  Step(10);
  // Must be a copy: a reference would follow the live particles and the comparison below would
  // always hold.
  std::vector<engine::Particle> before = ps->particles();
  engine::Time::timeScale = 0.0f;
  Step(120);
  ASSERT_EQ(ps->particleCount(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    // Exact equality is intended, since a step of zero length must not change the age or position
    // at all.
    EXPECT_EQ(ps->particles()[i].age, before[i].age);
    EXPECT_EQ(ps->particles()[i].position, before[i].position);
  }
  engine::Time::timeScale = 1.0f;
  Step(70);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleTest, StopEndsEmissionAndClearEmptiesAtOnce) {
  ParticleSystem* ps = Make(0, 1000, 0.5f);
  ps->settings.looping = true;
  ps->settings.rateOverTime = 100.0f;
  ps->gameObject()->SetActive(true);
  Step(30);
  const size_t live = ps->particleCount();
  // At 100 a second and 0.5 s of life the count levels off near 50, so 40 leaves a margin.
  EXPECT_GT(live, 40u);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  Step(1);
  EXPECT_LE(ps->particleCount(), live) << "no new particles after Stop";
  EXPECT_GT(ps->particleCount(), 0u) << "the living finish their life";
  Step(40);
  EXPECT_EQ(ps->particleCount(), 0u);

  // Play has to restart a stopped system without its object being switched off and on.
  ps->Play();
  Step(10);
  EXPECT_GT(ps->particleCount(), 0u);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_TRUE(ps->isEmitting()) << "Clear keeps a playing system playing";
  ps->gameObject()->SetActive(false);
  EXPECT_FALSE(ps->isPlaying()) << "switching the object off stops and clears";
  EXPECT_EQ(World().count(), 0u);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
  // Each run builds, steps and destroys its own system, so the seed is the only input that differs
  // between runs. The particles are copied out before the system goes.
  auto run = [this](uint32_t seed) {
    ParticleSystem* ps = Make(25, 100, 2.0f, "seeded");
    ps->settings.seed = seed;
    ps->settings.gravity = {0, -9.8f, 0};
    ps->settings.drag = 0.5f;
    ps->settings.size = {0.1f, 0.4f};
    ps->gameObject()->SetActive(true);
    Step(20);
    std::vector<engine::Particle> out = ps->particles();
    engine::GameObject::DestroyImmediate(ps->gameObject());
    return out;
  };
  // The three runs execute in this order. Running seed 7 twice in a row also shows that no random
  // state carries over from the earlier system.
  auto a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), 25u);
  ASSERT_EQ(b.size(), a.size());
  bool differs = false;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].size, b[i].size);
    // One differing position is enough, as two seeds may agree on some particles by chance.
    differs = differs || a[i].position != c[i].position;
  }
  EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesRideAlong) {
  for (auto space : {ParticleSystem::Space::World, ParticleSystem::Space::Local}) {
    ParticleSystem* ps = Make(1, 10, 5.0f);
    ps->settings.speed = 0.0f;
    ps->settings.space = space;
    ps->gameObject()->SetActive(true);
    // The particle was already emitted at the origin on activation, so this jump separates the two
    // spaces.
    ps->transform().SetPosition({10, 0, 0});
    Step(2);
    // Stored positions are in the system's simulation space and must go through this matrix before
    // they are compared. With no speed, a world particle stays at x = 0, while a local one at 0 is
    // carried to 10.
    glm::vec3 world = glm::vec3(ps->simulationToWorld() * glm::vec4(ps->particles()[0].position, 1.0f));
    EXPECT_NEAR(world.x, space == ParticleSystem::Space::World ? 0.0f : 10.0f, 1e-4f);
    engine::GameObject::DestroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleTest, ATrailEmitsByDistanceMovedAndNothingWhileStandingStill) {
  ParticleSystem* ps = Make(0, 1000, 10.0f);
  ps->settings.looping = true;
  ps->settings.rateOverDistance = 4.0f;
  ps->settings.speed = 0.0f;
  ps->gameObject()->SetActive(true);
  Step(30);
  EXPECT_EQ(ps->particleCount(), 0u) << "standing still";
  for (int i = 1; i <= 50; ++i) {
    // Each step covers 0.2 units, worth 0.2 * 4 = 0.8 of a particle, so the fraction has to carry
    // over between steps. Over 10 units that makes 40.
    ps->transform().SetPosition({0, 0, 0.2f * i});  // 10 units in all
    Step();
  }
  EXPECT_NEAR(static_cast<double>(ps->particleCount()), 40.0, 1.0);
  const auto& trail = ps->particles();
  for (size_t i = 1; i < trail.size(); ++i) {
    // The ideal gap is 1 / 4 = 0.25. The check relies on particles being stored in the order they
    // were emitted; a gap of zero would mean several dropped on one spot.
    const float gap = trail[i].position.z - trail[i - 1].position.z;
    EXPECT_TRUE(gap > 0.0f && gap < 0.5f) << "spread evenly along the way: gap " << gap << " at " << i;
  }
}

TEST_F(ParticleTest, ADyingParticleSetsOffItsSubEmitterWhereItDies) {
  ParticleSystem* burst = Make(0, 500, 1.0f, "burst");
  // The object is active but idle, and its own burst count is zero, so whatever it emits comes
  // from the rocket's deaths.
  burst->settings.playOnEnable = false;
  burst->gameObject()->SetActive(true);
  ParticleSystem* rocket = Make(2, 10, 0.5f, "rocket");
  rocket->settings.speed = 10.0f;
  rocket->settings.coneAngle = 0.0f;
  rocket->settings.onDeath = burst->SelfRef<ParticleSystem>();
  rocket->settings.onDeathCount = 40;
  rocket->gameObject()->SetActive(true);
  Step(32);
  EXPECT_EQ(rocket->particleCount(), 0u);
  // Two rockets times 40 each is 80, well under the cap of 500. The 1 s lifetime keeps them alive
  // at this point.
  ASSERT_EQ(burst->particleCount(), 80u);
  // With a zero cone the rocket climbs straight up, 10 * 0.5 = 5 units. The tolerance absorbs step
  // length and the burst's own first movement.
  EXPECT_NEAR(burst->particles()[0].position.y, 5.0f, 0.5f) << "the burst starts at the rocket's top";

  // A sub-emitter destroyed first is simply not fired any more.
  engine::GameObject::DestroyImmediate(burst->gameObject());
  // Replaying fires the rocket's burst again, so two more particles die with their target gone.
  rocket->Play();
  Step(32);
  EXPECT_EQ(rocket->particleCount(), 0u);
}

}  // namespace
}  // namespace tempodash::test
