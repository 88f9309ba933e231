// Key bindings in the player's record: a damaged value gives the defaults
// back, a key bound to one action leaves any other, and the settings' "press
// a key" takes the next key only.
#include <gtest/gtest.h>

#include "engine/io/PlayerPrefs.h"
#include "engine/ui/KeyBindings.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

using engine::InputAction;
using engine::KeyBindings;
using engine::PlayerPrefs;
using Keys = std::vector<std::string>;

class KeyBindingsTest : public EngineTest {
 protected:
  void TearDown() override {
    KeyBindings::CancelCapture();
    KeyBindings::SetKeyNameCheck(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(KeyBindingsTest, DamagedRecordsReadAsTheDefaults) {
  KeyBindings::SetKeyNameCheck([](const std::string& k) { return k != "NoSuchKey"; });
  struct Case {
    const char* stored;
    Keys steerLeft, pause;
  } cases[] = {
      {"", {"Left", "A"}, {"P"}},
      {"not json", {"Left", "A"}, {"P"}},
      {"[1,2]", {"Left", "A"}, {"P"}},
      {R"({"steerLeft":"J"})", {"Left", "A"}, {"P"}},
      {R"({"steerLeft":[]})", {"Left", "A"}, {"P"}},
      {R"({"steerLeft":["J",3]})", {"Left", "A"}, {"P"}},
      {R"({"steerLeft":["NoSuchKey"]})", {"Left", "A"}, {"P"}},
      // A sound entry is kept beside a damaged one.
      {R"({"steerLeft":["J"],"pause":[""]})", {"J"}, {"P"}},
      {R"({"steerLeft":["J"],"pause":["F1","Pause"]})", {"J"}, {"F1", "Pause"}},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetString(KeyBindings::kRecordKey, c.stored);
    EXPECT_EQ(KeyBindings::Keys(InputAction::SteerLeft), c.steerLeft) << c.stored;
    EXPECT_EQ(KeyBindings::Keys(InputAction::Pause), c.pause) << c.stored;
    EXPECT_EQ(KeyBindings::Keys(InputAction::Back), (Keys{"Escape", "B"})) << c.stored;
  }
}

TEST_F(KeyBindingsTest, ABoundKeyLeavesTheActionThatHadIt) {
  KeyBindings::Bind(InputAction::Pause, "A");
  EXPECT_EQ(KeyBindings::Keys(InputAction::Pause), Keys{"A"});
  EXPECT_EQ(KeyBindings::Keys(InputAction::SteerLeft), Keys{"Left"});
  InputAction action;
  ASSERT_TRUE(KeyBindings::ActionOf("A", action));
  EXPECT_EQ(action, InputAction::Pause);
  EXPECT_FALSE(KeyBindings::ActionOf("P", action)) << "P now does nothing";

  // An action robbed of its only key gets its defaults back (less the key taken).
  KeyBindings::Bind(InputAction::SteerRight, "A");
  EXPECT_EQ(KeyBindings::Keys(InputAction::Pause), Keys{"P"});
  EXPECT_EQ(KeyBindings::Keys(InputAction::SteerRight), Keys{"A"});

  KeyBindings::ResetAll();
  for (InputAction a : KeyBindings::kActions) EXPECT_EQ(KeyBindings::Keys(a), KeyBindings::Defaults(a));
}

TEST_F(KeyBindingsTest, CaptureTakesOneKeyForTheActionAsked) {
  KeyBindings::SetKeyNameCheck([](const std::string& k) { return k != "NoSuchKey"; });
  EXPECT_FALSE(KeyBindings::Capture("J")) << "nothing asked for a key";
  KeyBindings::BeginCapture(InputAction::Restart);
  EXPECT_FALSE(KeyBindings::Capture("NoSuchKey"));
  EXPECT_TRUE(KeyBindings::Capturing());
  EXPECT_TRUE(KeyBindings::Capture("F5"));
  EXPECT_FALSE(KeyBindings::Capturing());
  EXPECT_FALSE(KeyBindings::Capture("F6"));
  EXPECT_EQ(KeyBindings::Keys(InputAction::Restart), Keys{"F5"});
}

}  // namespace
}  // namespace tempodash::test
