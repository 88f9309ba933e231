/*
 * Exercises the engine's object model through the EngineTest fixture: hook order, deferred
 * destruction, lookup, transforms, fixed-step timing, routines, scene loads, templates, random
 * ranges and resource lookup. A test builds objects, advances frames with Step(count, seconds) and
 * checks what the hooks left behind. Recorder reports its hooks to the vector gCalls points to,
 * which the fixture sets for the length of a test, while Counter only counts updates. Checking
 * before and after a Step tells hooks that run at once from those that wait for a frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <set>

#include "engine/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Templates.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"
#include "tests/support/TestEnvironment.h"

using namespace engine;
using tempodash::test::EngineTest;

namespace {

// Null outside a running test, in which case Recorder drops its entries instead of writing to a
// vector that is gone.
std::vector<std::string>* gCalls = nullptr;

// Writes one "tag.hook" entry per call, such as "a.Awake", so one vector shows the order of hooks.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* hook) {
    if (gCalls) gCalls->push_back(tag_ + "." + hook);
  }
  std::string tag_;
};

class Counter : public Component {
 public:
  int updates = 0;
  int fixedSteps = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedSteps; }
};

// Overrides no hook, so there is nothing to call each frame and UpdatingCount must leave it out.
class Idle : public Component {};

class EngineCore : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls = &calls;
  }
  void TearDown() override {
    // The base goes first while gCalls still points at a live vector, so hooks fired by its
    // teardown have somewhere to write. The pointer is cleared afterwards because calls dies with
    // the fixture.
    EngineTest::TearDown();
    gCalls = nullptr;
  }
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(EngineCore, LifecycleRunsInEngineOrder) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Recorder>("a");
  // The object is already active, so both hooks run inside AddComponent; Start waits for the next
  // frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  calls.clear();
  // 0.02 s is exactly one fixed step, hence the single FixedUpdate between Start and Update.
  Step(1, 0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update"}));
  calls.clear();
  // Awake is not repeated when an object comes back; only the disable and enable pair runs,
  // without waiting for a Step.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
  calls.clear();
  GameObject::Destroy(o);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable"}));  // the rest waits for the frame's end
  Step();
  EXPECT_EQ(calls.back(), "a.OnDestroy");
}

TEST_F(EngineCore, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  // The child itself is active, but its inactive parent holds back even Awake until the parent is
  // switched on.
  child->AddComponent<Recorder>("c");
  Step();
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  // The default Step above already left about 0.0167 s in the accumulator; 0.001 s more makes
  // 0.0177 s, still short of 0.02 s, so no FixedUpdate appears.
  Step(1, 0.001f);  // too short for a fixed step
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(EngineCore, DestroyIsDeferredAndRefsNoticeIt) {
  GameObject* o = GameObject::Create("o");
  auto* c = o->AddComponent<Counter>();
  // Both handles are taken while the object lives. After the Step the raw pointers o and c dangle,
  // and only the handles can be asked.
  Ref<Counter> ref = MakeRef(c);
  Ref<GameObject> objRef = o->SelfRef();
  GameObject::Destroy(o);
  EXPECT_TRUE(ref.Alive()) << "memory stays until the frame ends";
  Step();
  EXPECT_FALSE(ref.Alive());
  EXPECT_FALSE(objRef.Alive());
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(GameObject::Find("o"), nullptr);
}

TEST_F(EngineCore, FindByNameAndPath) {
  GameObject* mask = GameObject::Create("avatar_mask");
  GameObject* avatar = GameObject::Create("avatar", mask);
  GameObject* hidden = GameObject::Create("hidden", mask);
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("avatar_mask/avatar"), avatar);
  // A bare name finds an object at any depth, not just a root; a path with slashes names the
  // parents too.
  EXPECT_EQ(GameObject::Find("avatar"), avatar);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr) << "Find sees active objects only";
  EXPECT_EQ(mask->FindChild("hidden"), hidden) << "FindChild sees inactive children too";
  EXPECT_EQ(avatar->Path(), "avatar_mask/avatar");
}

TEST_F(EngineCore, TransformsComposeThroughParents) {
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  GameObject* child = GameObject::Create("c", parent);
  child->transform().SetLocalPosition({0, 0, 5});  // 5 ahead of a parent facing +X
  glm::vec3 p = child->transform().position();
  // The 90 degree yaw turns the parent's +Z into +X, so local (0, 0, 5) becomes (5, 0, 0), and the
  // parent's own 10 gives x = 15, z = 0.
  EXPECT_NEAR(p.x, 15.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  // The second argument keeps the world position: without a parent, local and world agree, so
  // local x becomes 15 instead of staying 0.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().localPosition().x, 15.0f, 1e-4f);
  // Three different angles at once would expose a wrong axis order in the round trip, which a turn
  // about one axis would not.
  glm::vec3 e = Transform::ToEuler(Transform::Euler({30, 60, 10}));
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 60, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST_F(EngineCore, FixedStepsFollowAccumulatedTimeWithCatchUpCap) {
  auto* c = GameObject::Create("o")->AddComponent<Counter>();
  Step(10, 0.01f);  // 0.1 s -> 5 fixed steps
  EXPECT_EQ(c->fixedSteps, 5);
  EXPECT_EQ(c->updates, 10);
  Step(1, 10.0f);  // a huge hitch runs at most the cap
  // 10 s would ask for 500 steps of 0.02 s. The cap limits the steps only: Time::time still
  // advances by the full 10 s.
  EXPECT_EQ(c->fixedSteps, 5 + Time::maxFixedStepsPerFrame);
  EXPECT_NEAR(Time::time, 10.1f, 1e-4f);
}

TEST_F(EngineCore, BehavioursWithoutUpdateCostNothingPerFrame) {
  for (int i = 0; i < 1000; ++i) GameObject::Create("idle")->AddComponent<Idle>();
  GameObject::Create("busy")->AddComponent<Counter>();
  Step(2);
  EXPECT_EQ(engine->UpdatingCount(), 1u);
}

namespace {
// Adds one at once, one after the wait and one a frame later, so the counter tells how far the
// routine got. It is written through a pointer after each suspension and must outlive the routine.
Routine CountFrames(int* counter, float wait) {
  ++*counter;
  co_await WaitForSeconds(wait);
  ++*counter;
  co_await NextFrame();
  ++*counter;
}
}  // namespace

TEST_F(EngineCore, RoutinesWaitAndStopWithTheirBehaviour) {
  GameObject* o = GameObject::Create("o");
  auto* c = o->AddComponent<Counter>();
  int n = 0;
  // At 60 frames a second, 29 frames make 0.483 s and 30 make 0.5 s, so a wait of 0.49 s has to
  // end exactly in the 30th frame.
  c->StartCoroutine(CountFrames(&n, 0.49f));
  EXPECT_EQ(n, 1) << "the first step runs at once";
  Step(29);  // 0.483 s
  EXPECT_EQ(n, 1);
  Step();
  EXPECT_EQ(n, 2);
  Step();
  EXPECT_EQ(n, 3);
  EXPECT_EQ(engine->Routines().Count(), 0u);

  int m = 0;
  c->StartCoroutine(CountFrames(&m, 0.1f));
  o->SetActive(false);  // disabling stops it for good
  o->SetActive(true);
  Step(30);
  EXPECT_EQ(m, 1);
  // A non-zero id means the routine was started; its first step raises m to 2. Destroying the
  // owner then stops it, so 30 frames, far more than the 0.1 s wait, leave m at 2.
  EXPECT_FALSE(c->StartCoroutine(CountFrames(&m, 0.1f)).id == 0);
  GameObject::Destroy(o);
  Step(30);
  EXPECT_EQ(m, 2);
}

TEST_F(EngineCore, SceneLoadUnloadsOldObjectsAndKeepsPersistentOnes) {
  std::vector<std::string> unloaded;
  auto id = SceneManager::sceneUnloaded().Connect([&](const std::string& n) { unloaded.push_back(n); });
  SceneManager::Register("TestA", [](Scene&) { GameObject::Create("a_obj"); });
  SceneManager::Register("TestB", [](Scene&) { GameObject::Create("b_obj"); });
  ASSERT_TRUE(engine->Scenes().LoadScene("TestA"));
  GameObject* keeper = GameObject::Create("keeper");
  // The keeper is made while TestA is active and would otherwise go with a_obj when TestB loads.
  engine->Scenes().DontDestroyOnLoad(keeper);
  Ref<GameObject> aRef = GameObject::Find("a_obj")->SelfRef();
  engine->Scenes().LoadScene("TestB");
  // No Step has run since: a scene load frees the old objects itself rather than leaving them to
  // the frame's end.
  EXPECT_FALSE(aRef.Alive());
  EXPECT_NE(GameObject::Find("b_obj"), nullptr);
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  // "Untitled" is the scene that was active before the first load, and leaving it is reported like
  // any other.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Untitled", "TestA"}));
  EXPECT_FALSE(engine->Scenes().LoadScene("NoSuchScene"));
  // The listener captures the local vector by reference, so it must not stay connected once the
  // test returns.
  SceneManager::sceneUnloaded().Disconnect(id);
}

TEST_F(EngineCore, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  SceneManager::Register("TestAsync", [](Scene&) { GameObject::Create("async_obj"); });
  auto op = engine->Scenes().LoadSceneAsync("TestAsync");
  // Has to be set before the first Step, or the scene could activate as soon as it is ready.
  op->allowSceneActivation = false;
  int completed = 0;
  op->completed.Connect([&](AsyncOperation&) { ++completed; });
  Step(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  // The builder runs at activation, so nothing of the scene exists while the load is held.
  EXPECT_EQ(GameObject::Find("async_obj"), nullptr);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_NE(GameObject::Find("async_obj"), nullptr);
  EXPECT_EQ(engine->Scenes().ActiveScene().name(), "TestAsync");
}

namespace {
// Looks for the child from within Awake, so sawChild records whether the child existed by then.
class NeedsChild : public Component {
 public:
  bool sawChild = false;
  void Awake() override { sawChild = gameObject()->FindChild("part") != nullptr; }
};
}  // namespace

TEST_F(EngineCore, TemplatesWakeWhenTheWholeTreeExists) {
  Templates::Register("Prefabs/test_thing", [](GameObject& root) {
    // The component comes before the child. On an active object Awake would run inside
    // AddComponent and miss the part, so Instantiate has to hold it back until the builder
    // returns.
    root.AddComponent<NeedsChild>();
    GameObject::Create("part", &root);
  });
  GameObject* parent = GameObject::Create("holder");
  GameObject* made = Templates::Instantiate("Prefabs/test_thing", parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "test_thing");
  EXPECT_EQ(made->parent(), parent);
  EXPECT_TRUE(made->GetComponent<NeedsChild>()->sawChild);
  EXPECT_EQ(Templates::Instantiate("Prefabs/missing"), nullptr);
}

TEST_F(EngineCore, RandomRangesAreHalfOpenForWholeNumbersAndClosedForFractions) {
  Random::InitState(42);
  std::set<int> seen;
  // With 2000 draws from three values, missing one is practically impossible, so comparing the
  // sets checks both ends: 0 and 2 occur, 3 does not.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  // An empty range gives its lower bound back.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 2000; ++i) {
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  Random::InitState(7);
  int a = Random::Range(0, 1000000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a) << "same seed, same sequence";
}

TEST_F(EngineCore, ResourcesByPathWithoutExtension) {
  EXPECT_TRUE(Resources::Exists("Level/FirstLight-hard"));
  EXPECT_FALSE(Resources::Exists("Level/FirstLight-hard.json"));
  Resources::AddMemory("GameData/test", "hello");
  EXPECT_EQ(Resources::LoadText("GameData/test").value_or(""), "hello");
  EXPECT_FALSE(Resources::LoadText("GameData/none").has_value());
  EXPECT_EQ(Application::persistentDataPath(), dataDir->str());
}

// The index lists each folder of the root on the first ask for a path in it;
// what it finds must be what a whole listing finds.
TEST_F(EngineCore, ResourceFoldersAreIndexedWhenFirstAskedFor) {
  // The root is shared by everything that uses Resources, so it is put back at the end for the
  // other tests.
  const std::filesystem::path saved = Resources::Root();
  tempodash::test::TempDir dir;
  const auto root = dir.path();
  auto put = [&](const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  };
  put("readme.txt", "top");
  // Without its extension this file has the same name as the folder Sounds; "Sounds" must give the
  // file while "Sounds/tap" still reaches into the folder.
  put("Sounds.txt", "a file named like a folder");
  put("Sounds/tap.wav", "tap");
  put("Level/Song/a-hard.json", "deep");
  put("Elsewhere/far.txt", "behind a folder link");
  std::filesystem::create_directory_symlink(root / "Elsewhere", root / "Linked");
  std::filesystem::create_symlink(root / "readme.txt", root / "Sounds/alias.txt");
  Resources::SetRoot(root);
  const struct {
    const char* path;
    const char* text;  // null: no such resource
  } cases[] = {
      {"Level/Song/a-hard", "deep"},
      {"Sounds/tap", "tap"},
      {"Sounds", "a file named like a folder"},
      {"readme", "top"},
      {"Sounds/alias", "top"},  // a link to a file is that file
      {"Linked/far", nullptr},  // links to folders are not followed
      {"Elsewhere/far", "behind a folder link"},
      {"Level/Song", nullptr},
      {"Missing/thing", nullptr},
      {"Sounds/tap.wav", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Resources::Exists(c.path), c.text != nullptr);
    if (c.text) {
      EXPECT_EQ(Resources::LoadText(c.path).value_or(""), c.text);
    }
  }
  // A new root forgets what the old one listed.
  put("Later/new.txt", "new");
  std::filesystem::remove(root / "readme.txt");
  // The path is the same as before, so the listing must be dropped even when the root does not
  // change: readme was listed and is now deleted, Later did not exist.
  Resources::SetRoot(root);
  EXPECT_FALSE(Resources::Exists("readme"));
  EXPECT_TRUE(Resources::Exists("Later/new"));
  Resources::SetRoot(saved);
}

namespace {
// Leaves an effect behind under its parent when it goes, as pickups and crashed
// cars do; the effect runs every frame.
class LeavesEffect : public Component {
 public:
  void OnDestroy() override {
    // The parent may itself be on its way out, so this adds to a child list that is being torn
    // down. The Counter makes a leftover visible in UpdatingCount.
    if (GameObject* parent = gameObject()->parent()) GameObject::Create("effect", parent)->AddComponent<Counter>();
  }
};
// Takes a sibling down at once when it goes.
class TakesSiblingAlong : public Component {
 public:
  // A handle, because the sibling may have gone first; Get() then returns null and nothing is
  // destroyed twice.
  Ref<GameObject> sibling;
  void OnDestroy() override {
    if (GameObject* s = sibling.Get()) GameObject::DestroyImmediate(s);
  }
};
}  // namespace

TEST_F(EngineCore, DestroyHooksThatCreateOrDestroyRelativesLeaveNothingBehind) {
  // Whole subtrees go at a scene change; hooks that add or remove objects in
  // the dying tree must neither trip over the walk nor leave a live behaviour
  // of a freed object in the frame's lists.
  SceneManager::Register("AfterEffects", [](Scene&) {});
  for (auto mode : {0, 1}) {
    SCOPED_TRACE(mode == 0 ? "scene change" : "destroy of the root");
    GameObject* root = GameObject::Create("road");
    for (int i = 0; i < 40; ++i) GameObject::Create("coin" + std::to_string(i), root)->AddComponent<LeavesEffect>();
    auto* taker = GameObject::Create("taker", root)->AddComponent<TakesSiblingAlong>();
    taker->sibling = GameObject::Create("victim", root)->SelfRef();
    // Stands after the victim among the children, so the walk must still reach it once a sibling
    // has vanished.
    GameObject::Create("last", root)->AddComponent<Counter>();
    Step();
    if (mode == 0) engine->Scenes().LoadScene("AfterEffects");
    else GameObject::Destroy(root);
    Step(3);
    // Zero means that neither the Counter on "last" nor one on any effect is still listed for
    // updates.
    EXPECT_EQ(engine->UpdatingCount(), 0u);
  }
}
