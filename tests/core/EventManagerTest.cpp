/*
 * Checks how the event registries call, skip, remove and purge listeners. Each payload type has
 * its own static registry, a map from event id to a list of owner and callback pairs, and raising
 * an event walks that list in registration order. Owners are tied to scene objects: a destroyed
 * owner is passed over during a raise, while its entry goes only when a scene unloads or
 * redundancies are removed. As the registries outlive a test, the fixture empties both of the ones
 * used here before each one.
 */
#include <gtest/gtest.h>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "tests/support/TestEnvironment.h"

using namespace tempodash;
using engine::Component;
using engine::GameObject;

namespace {

// Has no behaviour because the registries need a component only as the owner whose lifetime
// decides whether a callback runs.
class Listener : public Component {};

using GameBus = EventManager<GameSceneEvent>;
using FlagBus = EventManager<GameSceneEvent, bool>;

class EventBus : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Entries left by an earlier test would name owners from an engine that is gone, so both
    // registries start empty.
    GameBus::SetListeners({});
    FlagBus::SetListeners({});
  }
  Listener* MakeListener(const std::string& name = "listener") {
    return GameObject::Create(name)->AddComponent<Listener>();
  }
};

}  // namespace

TEST_F(EventBus, CallsLiveOwnersInRegistrationOrderIncludingRepeats) {
  Listener* a = MakeListener();
  Listener* b = MakeListener();
  std::vector<std::string> order;
  GameBus::AddListener(GameSceneEvent::GameStart, a, [&](Component*) { order.push_back("a1"); });
  GameBus::AddListener(GameSceneEvent::GameStart, b, [&](Component*) { order.push_back("b"); });
  GameBus::AddListener(GameSceneEvent::GameStart, a, [&](Component*) { order.push_back("a2"); });
  Component* seenSender = nullptr;
  GameBus::AddListener(GameSceneEvent::GameStart, b, [&](Component* s) { seenSender = s; });
  GameBus::PostNotification(GameSceneEvent::GameStart, a);
  // Owner a registered twice and is called twice, with b between, so calls follow registration
  // order and are not grouped by owner.
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "b", "a2"}));
  EXPECT_EQ(seenSender, a);
}

TEST_F(EventBus, DestroyedOwnersAreSkippedButKeptUntilSceneUnload) {
  Listener* dead = MakeListener("dead");
  Listener* live = MakeListener("live");
  int deadCalls = 0, liveCalls = 0;
  GameBus::AddListener(GameSceneEvent::Restart, dead, [&](Component*) { ++deadCalls; });
  GameBus::AddListener(GameSceneEvent::OverGame, dead, [&](Component*) { ++deadCalls; });
  GameBus::AddListener(GameSceneEvent::OverGame, live, [&](Component*) { ++liveCalls; });
  GameObject::Destroy(dead->gameObject());
  // Destruction is requested above and takes effect in this frame, so the raises that follow meet
  // a dead owner.
  Step();
  GameBus::PostNotification(GameSceneEvent::Restart, nullptr);
  GameBus::PostNotification(GameSceneEvent::OverGame, nullptr);
  GameBus::PostNotification(GameSceneEvent::GameResume, nullptr);  // no list: nothing happens
  EXPECT_EQ(deadCalls, 0);
  EXPECT_EQ(liveCalls, 1);
  // The two lists are those of Restart and OverGame. Raising GameResume, which has no listeners,
  // must not create a third.
  EXPECT_EQ(GameBus::Listeners().size(), 2u) << "a raise never changes the map";
  EXPECT_EQ(GameBus::Listeners().count(GameSceneEvent::GameResume), 0u);

  // A scene unload purges: Restart held only a dead owner and disappears.
  engine::SceneManager::Register("BusTestScene", [](engine::Scene&) {});
  // Without this the load would destroy the live owner too, and the purge would leave nothing to
  // compare with.
  engine->Scenes().DontDestroyOnLoad(live->gameObject());
  engine->Scenes().LoadScene("BusTestScene");
  EXPECT_EQ(GameBus::Listeners().count(GameSceneEvent::Restart), 0u);
  // OverGame held one dead and one live entry, so the purge has to thin a list as well as drop
  // empty ones.
  ASSERT_EQ(GameBus::Listeners().at(GameSceneEvent::OverGame).size(), 1u);
  EXPECT_EQ(GameBus::Listeners().at(GameSceneEvent::OverGame)[0].owner.RawPointer(), live);
}

// The same event id is used in both registries. Posting with a bool reaches only listeners that
// registered for a bool, so a sender using the wrong form is silently unheard.
TEST_F(EventBus, PayloadRegistriesAreSeparate) {
  Listener* l = MakeListener();
  int plain = 0;
  std::vector<bool> flags;
  GameBus::AddListener(GameSceneEvent::Fever, l, [&](Component*) { ++plain; });
  FlagBus::AddListener(GameSceneEvent::Fever, l, [&](Component*, const bool& on) { flags.push_back(on); });
  FlagBus::PostNotification(GameSceneEvent::Fever, nullptr, true);
  FlagBus::PostNotification(GameSceneEvent::Fever, nullptr, false);
  EXPECT_EQ(plain, 0);
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

TEST_F(EventBus, RemovalLeavesEmptyListsUntilRedundanciesGo) {
  Listener* a = MakeListener();
  Listener* b = MakeListener();
  GameBus::AddListener(GameSceneEvent::GameStart, a, [](Component*) {});
  GameBus::AddListener(GameSceneEvent::NoteCheck, a, [](Component*) {});
  GameBus::AddListener(GameSceneEvent::NoteCheck, b, [](Component*) {});
  // Removing by owner covers every event: GameStart falls from one entry to none and NoteCheck
  // from two to one. The emptied list keeps its key until the redundancies are removed.
  GameBus::RemoveListener(a);
  EXPECT_TRUE(GameBus::Listeners().at(GameSceneEvent::GameStart).empty());
  EXPECT_EQ(GameBus::Listeners().at(GameSceneEvent::NoteCheck).size(), 1u);
  GameBus::RemoveRedundancies();
  EXPECT_EQ(GameBus::Listeners().count(GameSceneEvent::GameStart), 0u);
  GameBus::RemoveCallback(GameSceneEvent::NoteCheck, b);
  EXPECT_TRUE(GameBus::Listeners().at(GameSceneEvent::NoteCheck).empty());
  // An event without a list throws, while one whose list has merely become empty, as above, still
  // has its key.
  EXPECT_THROW(GameBus::RemoveCallback(GameSceneEvent::Restart, b), std::out_of_range);
}

// The exception passes through to whoever raised the event, and listeners later in the list are
// not called, so one failing callback can silence the others.
TEST_F(EventBus, AFailingCallbackEndsTheRaise) {
  Listener* l = MakeListener();
  int after = 0;
  GameBus::AddListener(GameSceneEvent::GameStart, l, [](Component*) { throw std::runtime_error("boom"); });
  GameBus::AddListener(GameSceneEvent::GameStart, l, [&](Component*) { ++after; });
  EXPECT_THROW(GameBus::PostNotification(GameSceneEvent::GameStart, l), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST_F(EventBus, ListenersMayChangeOtherRegistriesWhileRaising) {
  Listener* l = MakeListener();
  int flagCalls = 0;
  GameBus::AddListener(GameSceneEvent::GameStart, l, [&](Component*) {
    // A hundred additions make the other registry grow well past its first allocation while this
    // one is being walked. They share an owner, and each still counts as a separate call.
    for (int i = 0; i < 100; ++i)
      FlagBus::AddListener(GameSceneEvent::Resurrect, l, [&](Component*, const bool&) { ++flagCalls; });
  });
  GameBus::PostNotification(GameSceneEvent::GameStart, l);
  FlagBus::PostNotification(GameSceneEvent::Resurrect, l, true);
  EXPECT_EQ(flagCalls, 100);
}

TEST_F(EventBus, AListenerThatLoadsASceneOutsideAFrameEndsTheRaiseSafely) {
  // A button handler runs outside the frame, so its scene load unloads the old
  // scene at once, and the unload purges the registry that is raising.
  engine::SceneManager::Register("BusNextScene", [](engine::Scene&) {});
  Listener* keeper = MakeListener("keeper");
  engine->Scenes().DontDestroyOnLoad(keeper->gameObject());
  Listener* doomed = MakeListener("doomed");
  std::vector<std::string> calls;
  GameBus::AddListener(GameSceneEvent::OverGame, keeper, [&](Component*) {
    calls.push_back("load");
    engine->Scenes().LoadScene("BusNextScene");
  });
  GameBus::AddListener(GameSceneEvent::OverGame, doomed, [&](Component*) { calls.push_back("doomed"); });
  // Registered last so that it moves when the purge removes the doomed entry: keeper, doomed,
  // keeper becomes keeper, keeper. The running raise must neither skip this entry nor call the
  // first one twice.
  GameBus::AddListener(GameSceneEvent::OverGame, keeper, [&](Component*) { calls.push_back("keeper"); });
  GameBus::PostNotification(GameSceneEvent::OverGame, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"load", "keeper"})) << "the unloaded scene's owner is skipped";
  // Both keeper entries remain, and only the unloaded owner's entry was purged.
  EXPECT_EQ(GameBus::Listeners().at(GameSceneEvent::OverGame).size(), 2u);
}
