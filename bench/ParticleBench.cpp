// The cost of particles per frame: stepping 2,000 live particles (forces,
// curves, deaths and rebirths at a steady rate) and turning them into
// camera-facing quads for the vertex buffer, without any GPU work.
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleWorld.h"
#include "engine/object/GameObject.h"
#include "render/ParticlePass.h"

namespace {

constexpr int kLive = 2000;

engine::ParticleSystem* MakeFountain(bool streaks) {
  auto* o = engine::GameObject::Create("fountain");
  o->SetActive(false);
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  auto& s = ps->settings;
  s.maxParticles = kLive;
  s.lifetime = 1.0f;
  s.rateOverTime = static_cast<float>(kLive);  // a steady 2,000 alive
  s.speed = {2.0f, 6.0f};
  s.coneAngle = 40.0f;
  s.gravity = {0, -9.8f, 0};
  s.drag = 0.8f;
  s.sizeOverLife = {{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
  s.colorOverLife = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 0.4f, 0.1f, 0)}};
  if (streaks) {
    s.sprite = engine::ParticleSystem::Sprite::Spark;
    s.stretch = 0.05f;
  }
  o->SetActive(true);
  return ps;
}

// Arg: 0 round sprites, 1 streaks stretched along their motion.
void BM_ParticlesStepAndBuild(benchmark::State& state) {
  engine::Engine engine;
  engine::ParticleSystem* ps = MakeFountain(state.range(0) == 1);
  engine::ParticleWorld& world = *engine::ParticleWorld::Get();
  for (int i = 0; i < 90; ++i) engine.Frame(1.0f / 60.0f);  // fill up to the steady state
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 3, -12), glm::vec3(0, 2, 0), glm::vec3(0, 1, 0));
  std::vector<render::ParticleVertex> vertices;
  for (auto _ : state) {
    world.LateFrame();
    render::ParticlePass::BuildQuads(*ps, view, vertices);
    benchmark::DoNotOptimize(vertices.data());
  }
  state.counters["particles"] = static_cast<double>(ps->particleCount());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ps->particleCount()));
}
BENCHMARK(BM_ParticlesStepAndBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
