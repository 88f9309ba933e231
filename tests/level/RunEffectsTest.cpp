// The run's events show as particles on the car and at the finish: catches
// throw sparks in the notes' colour and flash the car, fever trails and
// streaks follow the car while it lasts, a crash blasts and smokes, the
// revived car's shield shows while it protects, and a won run sets off
// fireworks that keep bursting.
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "level/CarControler.h"
#include "level/SceneEndRoad.h"
#include "level/ThemePalette.h"
#include "tests/level/RunFixture.h"

namespace tempodash::test {
namespace {

using engine::GameObject;
using engine::ParticleSystem;

// Particles alive in the systems of `o` and its children.
size_t Live(const GameObject* o) {
  // A null from FindChild or an object switched off in the hierarchy counts as zero, so a check
  // for more than zero also proves that the effect exists and is active.
  if (!o || !o->activeInHierarchy()) return 0;
  size_t n = 0;
  if (auto* ps = o->GetComponent<ParticleSystem>()) n += ps->particleCount();
  for (size_t i = 0; i < o->childCount(); ++i) n += Live(o->GetChild(i));
  return n;
}

// One run passes through every effect in song order: catch at 2.0 s, star at 2.5 s, a forced fever
// after 3.6 s and the crash at 6.0 s. Each step relies on the clock left by the one before.
TEST_F(RunTest, CatchesFeverCrashesAndTheShieldPlayTheirEffects) {
  Load({Note(2000, 3), Note(2500, 3, NoteType::Star), Note(6000, 3, NoteType::Obstacle)});
  Start();
  CarControler* car = game->carControler;
  ASSERT_NE(car, nullptr);
  RunUntil(2.05f);
  GameObject* sparks = car->gameObject()->FindChild("spreadParticle(Clone)");
  ASSERT_NE(sparks, nullptr) << "a catch throws a copy of the spread sparks";
  ASSERT_GT(Live(sparks), 10u);
  const glm::vec4 note = ThemePalette::Get(0).note;
  const glm::vec4 first = sparks->GetComponent<ParticleSystem>()->particles()[0].color;
  // Two colours pass: the note colour at full alpha, or the note colour mixed half way to white,
  // where a channel of 0.2 becomes 0.6.
  EXPECT_TRUE(first == glm::vec4(glm::vec3(note), 1) || first == glm::mix(note, glm::vec4(1.0f), 0.5f))
      << "the sparks take the theme's note colour";
  EXPECT_GT(Live(car->gameObject()->FindChild("clickParticle(Clone)")), 0u) << "a note also rings";
  auto* body = car->rigidbody->GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->materials.back(), game->currentSetting.blnMaterial) << "the hit flash lies over the car body";
  EXPECT_GT(body->materials.back()->GetColor("_EmissionColor").r + body->materials.back()->GetColor("_EmissionColor").g,
            0.1f);
  RunUntil(2.6f);
  EXPECT_GT(Live(car->starParticleSystem), 5u) << "a star showers stars";
  RunUntil(3.6f);
  EXPECT_EQ(car->gameObject()->FindChild("clickParticle(Clone)"), nullptr) << "the copies go once played";

  // Two catches are far too few to start a fever, so it is started by hand. It lasts 1 s: the
  // first look comes at 0.3 s, the second at 1.3 s, after its end.
  game->IntoFever(1.0f);
  host->StepSeconds(0.3f);
  EXPECT_GT(Live(car->waveEffect), 30u) << "fever trails behind the car";
  EXPECT_GT(Live(car->speedEffect), 5u) << "and streaks past the camera";
  host->StepSeconds(1.0f);
  EXPECT_FALSE(game->IsFever);
  EXPECT_EQ(Live(car->waveEffect), 0u);

  // RunUntil returns as soon as the run stops driving, so the blast is counted right after the
  // crash and not at 6.5 s.
  RunUntil(6.5f);
  ASSERT_EQ(game->gameState, State::Over);
  EXPECT_GT(Live(car->carBoomParticleSystem), 20u) << "the crash blasts";
  host->StepSeconds(1.0f);
  EXPECT_GT(Live(car->smokeParticleSystem), 5u) << "and the wreck smokes";
  // Together with the second above this makes 2.2 s after the crash, past the two seconds the run
  // waits before it asks for a revive.
  host->StepSeconds(1.2f);
  Resurrect(true);
  host->Step();
  EXPECT_EQ(Live(car->smokeParticleSystem), 0u) << "a revived car stops smoking";
  host->StepSeconds(0.5f);
  EXPECT_GT(Live(car->invincibleEffect), 5u) << "the shield shows while the car is protected";
  // This is 6.5 s after the revive. The 3 s countdown is part of the six protected seconds;
  // counted from its end, the shield would still be up here.
  host->StepSeconds(6.0f);
  EXPECT_FALSE(car->invincibleEffect->activeSelf());
}

TEST_F(RunTest, AWonRunSetsOffFireworksThatKeepBursting) {
  Load({Note(2000, 3)});
  Start();
  // The song lasts 12 s, so 16 s of frames is only a cap that keeps a run that never finishes from
  // looping forever.
  for (int i = 0; i < 60 * 16 && game->gameState == State::Play; ++i) host->Step();
  ASSERT_EQ(game->gameState, State::Win);
  ASSERT_NE(game->sceneEndRoad, nullptr);
  GameObject* burst = game->sceneEndRoad->fireworkSystem1->FindChild("burst");
  ASSERT_NE(burst, nullptr);
  auto* rockets = game->sceneEndRoad->fireworkSystem1->GetComponent<ParticleSystem>();
  host->StepSeconds(0.3f);
  ASSERT_GT(rockets->particleCount(), 0u);
  // Particle positions are compared with the height of the system's own transform, so the climb is
  // measured from the launch point wherever the finish stands.
  const float launch = rockets->transform().position().y;
  host->StepSeconds(0.5f);
  EXPECT_GT(rockets->particles()[0].position.y, launch + 3.0f) << "rockets climb";
  // Bursts come round again and again while the effect is on.
  for (int second = 0; second < 3; ++second) {
    // The looks fall at about 1.8, 2.8 and 3.8 s after the win, so a single burst that fades would
    // fail a later one.
    host->StepSeconds(1.0f);
    EXPECT_GT(Live(burst), 50u) << "second " << second;
  }
}

TEST_F(RunTest, APausedRunHoldsItsParticlesStillUntilItResumes) {
  Load({Note(2000, 3), Note(4000, 3)});
  Start();
  RunUntil(2.05f);
  GameObject* sparks = game->carControler->gameObject()->FindChild("spreadParticle(Clone)");
  ASSERT_NE(sparks, nullptr);
  auto* ps = sparks->GetComponent<ParticleSystem>();
  ASSERT_GT(ps->particleCount(), 0u);
  game->GamePause();
  // Position and count are read after the pause with no frame between, so any change during the
  // next 30 frames comes from particles that kept running.
  const glm::vec3 held = ps->particles()[0].position;
  const size_t count = ps->particleCount();
  for (int i = 0; i < 30; ++i) host->Step();
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_EQ(ps->particles()[0].position, held) << "sparks stand still while the run is paused";
  game->GameResuse();
  for (int i = 0; i < 2; ++i) host->Step();
  EXPECT_NE(ps->particles()[0].position, held) << "and move on when it resumes";
}

}  // namespace
}  // namespace tempodash::test
