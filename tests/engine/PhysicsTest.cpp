/*
 * Exercises trigger contacts: who is told, how often, and what happens when objects move, turn,
 * switch off or are destroyed inside a callback. The fixture makes a car with a Rigidbody and
 * notes without one, and the car's Toucher logs the names of what it meets. Tests place objects
 * through their transforms and call Step with 0.02 s, one fixed step, before reading the log.
 * StaticCount and DynamicCount show in which group the world has filed a collider.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestEnvironment.h"

using namespace engine;

namespace {

// Keeps names instead of collider pointers, so the log can be read after the touched object is
// gone.
class Toucher : public Component {
 public:
  std::vector<std::string> touched;
  void OnTriggerEnter(Collider& other) override { touched.push_back(other.gameObject()->name()); }
};

class Physics : public tempodash::test::EngineTest {
 protected:
  GameObject* MakeCar() {
    GameObject* car = GameObject::Create("car");
    car->AddComponent<Rigidbody>();
    car->AddComponent<BoxCollider>(glm::vec3(1.0f));
    // carLog belongs to the car and is valid only while that car lives.
    carLog = car->AddComponent<Toucher>();
    return car;
  }
  GameObject* MakeNote(const std::string& name, glm::vec3 at) {
    GameObject* note = GameObject::Create(name);
    note->AddComponent<SphereCollider>(0.5f);
    note->transform().SetLocalPosition(at);  // placed after creation, as the track builder does
    return note;
  }
  Toucher* carLog = nullptr;
};

}  // namespace

TEST_F(Physics, AMovingCarEntersEachTriggerOnce) {
  GameObject* car = MakeCar();
  // The notes stand at z = 10, 14 and so on up to 10 + 49 * 4 = 206; the car ends at 439 * 0.5 =
  // 219.5, past them all.
  for (int i = 0; i < 50; ++i) MakeNote("note" + std::to_string(i), {0, 0, 10.0f + i * 4.0f});
  MakeNote("aside", {5, 0, 20});
  auto* noteLog = GameObject::Find("note3")->AddComponent<Toucher>();
  for (int frame = 0; frame < 440; ++frame) {
    // Moving 0.5 per step, less than a note's diameter of 1, the car cannot jump over one and
    // overlaps each for several steps, yet each may be logged only once.
    car->transform().SetLocalPosition({0, 0, frame * 0.5f});
    Step(1, 0.02f);
  }
  ASSERT_EQ(carLog->touched.size(), 50u);
  EXPECT_EQ(carLog->touched.front(), "note0");
  EXPECT_EQ(carLog->touched.back(), "note49");
  EXPECT_EQ(noteLog->touched, std::vector<std::string>{"car"}) << "both sides hear of the contact";
  EXPECT_EQ(PhysicsWorld::Get().StaticCount(), 51u);
  EXPECT_LT(PhysicsWorld::Get().LastPairTests(), 4u) << "the grid keeps far notes out of the test";
}

TEST_F(Physics, PairsFireAgainOnlyAfterSeparating) {
  GameObject* car = MakeCar();
  MakeNote("n", {0, 0, 0});
  Step(5, 0.02f);
  EXPECT_EQ(carLog->touched.size(), 1u);
  car->transform().SetLocalPosition({0, 0, 10});
  // A step has to run while the two are apart, so that the world sees the pair separate before it
  // meets again.
  Step(1, 0.02f);
  car->transform().SetLocalPosition({0, 0, 0});
  Step(1, 0.02f);
  EXPECT_EQ(carLog->touched.size(), 2u);
}

TEST_F(Physics, RotatedBoxesUseTheirRealShape) {
  GameObject* car = MakeCar();
  GameObject* bar = GameObject::Create("bar");
  bar->AddComponent<BoxCollider>(glm::vec3(10.0f, 1.0f, 1.0f));
  bar->transform().SetLocalEulerAngles({0, 45, 0});  // a diagonal barrier
  // The bar's length now runs along (1, 0, -1): (3, 0, -3) lies on it, while
  // (3, 0, 3) is inside its axis-aligned bounds but off the bar.
  car->transform().SetLocalPosition({3, 0, 3});
  Step(2, 0.02f);
  EXPECT_TRUE(carLog->touched.empty());
  // sqrt(18), about 4.24, from the centre along the bar, which is less than half its length of 10.
  car->transform().SetLocalPosition({3, 0, -3});
  Step(1, 0.02f);
  EXPECT_EQ(carLog->touched, std::vector<std::string>{"bar"});
}

TEST_F(Physics, DisabledOrDestroyedCollidersNeverReport) {
  GameObject* car = MakeCar();
  GameObject* hidden = MakeNote("hidden", {0, 0, 0});
  GameObject* gone = MakeNote("gone", {0, 0, 0});
  hidden->SetActive(false);
  // The object is freed only at the frame's end, but its collider has to be silent in the step
  // before that too.
  GameObject::Destroy(gone);
  Step(3, 0.02f);
  EXPECT_TRUE(carLog->touched.empty());
  hidden->SetActive(true);
  Step(1, 0.02f);
  EXPECT_EQ(carLog->touched, std::vector<std::string>{"hidden"});
  (void)car;
}

TEST_F(Physics, MovingObstaclesMarkedDynamicAreTrackedAsTheyMove) {
  GameObject* car = MakeCar();
  GameObject* gear = GameObject::Create("gear");
  auto* c = gear->AddComponent<BoxCollider>(glm::vec3(1.0f));
  // This collider has no Rigidbody, so it must be marked as one that moves for its later positions
  // to count.
  c->SetDynamic(true);
  gear->transform().SetLocalPosition({-10, 0, 0});
  car->transform().SetLocalPosition({0, 0, 0});
  Step(2, 0.02f);
  EXPECT_TRUE(carLog->touched.empty());
  gear->transform().SetLocalPosition({0.5f, 0, 0});  // slides into the lane
  Step(1, 0.02f);
  EXPECT_EQ(carLog->touched, std::vector<std::string>{"gear"});
}

namespace {
// Tears the other object down on contact, at once, as teardown code may.
class Smasher : public Component {
 public:
  int hits = 0;
  void OnTriggerEnter(Collider& other) override {
    ++hits;
    GameObject::DestroyImmediate(other.gameObject());
  }
};
// Tears its own object down on contact.
class SelfDestruct : public Component {
 public:
  void OnTriggerEnter(Collider&) override { GameObject::DestroyImmediate(gameObject()); }
};
}  // namespace

TEST_F(Physics, ATriggerCallbackMayDestroyEitherObjectAtOnce) {
  // Behaviours after the first one on the same object, and the other side of
  // the pair, must not be reached through freed memory.
  GameObject* car = MakeCar();
  // Stands between two Touchers: the first logs the note before it is destroyed, the second comes
  // after the destruction.
  auto* smasher = car->AddComponent<Smasher>();
  car->AddComponent<Toucher>();
  MakeNote("smashed", {0, 0, 0})->AddComponent<Toucher>();
  Step(1, 0.02f);
  EXPECT_EQ(smasher->hits, 1);
  EXPECT_EQ(GameObject::Find("smashed"), nullptr);

  GameObject* bomb = MakeNote("bomb", {0, 0, 0});
  // Stands before a Toucher on the same object, so the object vanishes while its own behaviours
  // are being called. The car's Smasher destroys the bomb as well, so either side may be the one
  // that comes too late.
  bomb->AddComponent<SelfDestruct>();
  bomb->AddComponent<Toucher>();
  Step(1, 0.02f);
  EXPECT_EQ(GameObject::Find("bomb"), nullptr);
  EXPECT_EQ(carLog->touched.front(), "smashed");
}

TEST_F(Physics, CollidersSwitchedBeforeTheFirstStepAreFiledByTheirLastState) {
  GameObject* car = MakeCar();
  GameObject* flicker = MakeNote("flicker", {0, 0, 0});
  GameObject* off = MakeNote("off", {0, 0, 0});
  GameObject* gear = GameObject::Create("gear");
  gear->AddComponent<BoxCollider>(glm::vec3(1.0f))->SetDynamic(true);
  // Right on the car, so it would be logged if its removal before the first step were missed.
  gear->transform().SetLocalPosition({0, 0, 0});
  GameObject* spinner = GameObject::Create("spinner");
  spinner->AddComponent<BoxCollider>(glm::vec3(1.0f))->SetDynamic(true);
  spinner->transform().SetLocalPosition({30, 0, 0});
  for (int i = 0; i < 3; ++i) {  // off and on again, twice over, all before any step
    // Each round leaves and enters again; a StaticCount of 1 below shows that the repeats did not
    // file it more than once.
    flicker->SetActive(false);
    flicker->SetActive(true);
  }
  off->SetActive(false);
  gear->SetActive(false);  // a moving one leaves before any step, the other keeps its place
  EXPECT_EQ(PhysicsWorld::Get().DynamicCount(), 2u) << "the car and the spinner";
  Step(1, 0.02f);
  EXPECT_EQ(PhysicsWorld::Get().StaticCount(), 1u) << "filed once, and the switched-off one not at all";
  EXPECT_EQ(PhysicsWorld::Get().DynamicCount(), 2u);
  EXPECT_EQ(carLog->touched, std::vector<std::string>{"flicker"}) << "not the gear that left";
  // The spinner has not moved since it was placed, so this contact shows that its entry outlived
  // the removal of the gear.
  car->transform().SetLocalPosition({30, 0, 0});
  Step(1, 0.02f);
  EXPECT_EQ(carLog->touched.back(), "spinner") << "the moving one that stayed still meets the car";
  flicker->SetActive(false);
  Step(1, 0.02f);
  // Zero, because "off" was never switched back on and "flicker" has just left.
  EXPECT_EQ(PhysicsWorld::Get().StaticCount(), 0u);
  (void)car;
}
