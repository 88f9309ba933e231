// Particles on screen: a burst in front of the camera lights its pixels in
// one draw call, a solid wall in front hides it, and a frozen clock keeps
// the same picture.
#include "engine/graphics/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/render/RenderFixture.h"

namespace tempodash::test {
namespace {

engine::ParticleSystem* Burst(glm::vec3 at, glm::vec4 colour, engine::ParticleSystem::Blend blend) {
  auto* o = engine::GameObject::Create("burst");
  o->SetActive(false);
  o->transform().SetPosition(at);
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->settings.looping = false;
  ps->settings.rateOverTime = 0.0f;
  ps->settings.bursts = {{0.0f, 40}};
  ps->settings.lifetime = 2.0f;
  ps->settings.speed = 0.0f;
  ps->settings.radius = 0.3f;
  ps->settings.size = 1.0f;
  ps->settings.colors = {colour};
  ps->settings.blend = blend;
  o->SetActive(true);
  return ps;
}

TEST_F(RenderTest, AParticleBurstLightsThePixelsWhereItIsInOneDrawCall) {
  using Blend = engine::ParticleSystem::Blend;
  auto* camera = MakeCamera({0, 0, 0}, {0, 0, 10});
  glm::ivec2 centre = Project(*camera, {0, 0, 5});
  EXPECT_TRUE(Near(Capture().At(centre.x, centre.y), {0, 0, 0, 1}));
  const int callsWithout = offscreen->renderer().stats().drawCalls;

  Burst({0, 0, 5}, {1, 0.1f, 0, 1}, Blend::Additive);
  render::CapturedFrame frame = Capture();
  glm::ivec4 lit = frame.At(centre.x, centre.y);
  EXPECT_GT(lit.r, 200);
  EXPECT_GT(lit.r, lit.b + 100) << "the burst shows in its own colour";
  EXPECT_TRUE(Near(frame.At(5, 5), {0, 0, 0, 1})) << "far from the burst the frame stays dark";
  EXPECT_EQ(offscreen->renderer().stats().drawCalls, callsWithout + 1);

  // Smoke mixes over what lies behind it.
  Box("backdrop", {2.5f, 0, 8}, {3, 3, 0.2f}, Flat({0, 0, 1, 1}));
  Burst({2.5f, 0, 6}, {1, 1, 1, 0.5f}, Blend::Alpha);
  glm::ivec2 smoke = Project(*camera, {2.5f, 0, 6});
  glm::ivec4 mixed = Capture().At(smoke.x, smoke.y);
  EXPECT_GT(mixed.r, 60);
  EXPECT_GT(mixed.b, mixed.r) << "the blue wall still shows through";

  // Frozen time keeps the same picture.
  engine::Time::timeScale = 0.0f;
  render::CapturedFrame before = Capture();
  Step(30);
  EXPECT_EQ(Capture().At(centre.x, centre.y), before.At(centre.x, centre.y));
}

TEST_F(RenderTest, ASolidWallInFrontHidesParticlesBehindIt) {
  auto* camera = MakeCamera({0, 0, 0}, {0, 0, 10});
  Box("wall", {0, 0, 3}, {4, 4, 0.2f}, Flat({0, 1, 0, 1}));
  Burst({0, 0, 6}, {1, 0, 0, 1}, engine::ParticleSystem::Blend::Additive);
  glm::ivec2 centre = Project(*camera, {0, 0, 6});
  EXPECT_TRUE(Near(Capture().At(centre.x, centre.y), {0, 1, 0, 1}));
}

}  // namespace
}  // namespace tempodash::test
