// Keys the player chose, through the window's input path: steer left rebound
// to J on the settings' Controls page, kept in the record, and J then steers
// the car in a run while the old keys no longer do.
#include <gtest/gtest.h>

#include "engine/spline/VolumeFollower.h"
#include "engine/ui/KeyBindings.h"
#include "engine/ui/Text.h"
#include "level/CarControler.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "tests/journeys/DesktopInput.h"
#include "tests/journeys/JourneyHost.h"
#include "ui/ControlsSection.h"

namespace tempodash::test {
namespace {

constexpr const char* kSettings = "UIManager/SetPanel/bg/";
constexpr const char* kControls = "UIManager/SetPanel/bg/controls/";
constexpr const char* kView = "UIManager/MainView/";
using State = GameManager::GameState;

std::string TextOf(GameHost& host, const std::string& path) {
  engine::GameObject* o = host.Find(path);
  auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

TEST(ControlsJourney, ARekeyedSteerLeftIsStoredAndSteersTheCar) {
  JourneyHost j;
  j.Online();
  ASSERT_TRUE(j.LaunchHome());
  auto& host = j.host();
  DesktopInput input(j);

  ASSERT_TRUE(j.Tap(std::string(kView) + "setBtn"));
  j.Frames(30);
  ASSERT_TRUE(j.Tap(std::string(kSettings) + "controlsBtn"));
  j.Frames(2);
  ASSERT_TRUE(host.IsVisible(std::string(kControls) + "steerLeftKey"));
  EXPECT_EQ(TextOf(host, std::string(kControls) + "steerLeftKey/Text"), "Left / A");
  ASSERT_TRUE(j.Tap(std::string(kControls) + "steerLeftKey"));
  j.Frames(1);
  EXPECT_EQ(TextOf(host, std::string(kControls) + "steerLeftKey/Text"), ControlsSection::kPressAKey);
  input.Tap(SDLK_j);
  EXPECT_EQ(TextOf(host, std::string(kControls) + "steerLeftKey/Text"), "J");
  EXPECT_EQ(j.RecordString(engine::KeyBindings::kRecordKey).find(R"("steerLeft":["J"])") != std::string::npos, true)
      << j.RecordString(engine::KeyBindings::kRecordKey);

  ASSERT_TRUE(j.Tap(std::string(kControls) + "backBtn"));
  ASSERT_TRUE(j.Tap(std::string(kSettings) + "closeBtn"));
  j.Frames(40);
  ASSERT_TRUE(j.Tap(std::string(kView) + "buttom/playBtn"));
  ASSERT_TRUE(j.Until([&] { return j.game() && j.Scene() == GameScene::kName; }, 8.0f));
  j.DragRoad();
  ASSERT_TRUE(j.Until([&] { return j.game()->gameState == State::Play; }, 5.0f));
  j.Frames(10);
  auto lateral = [&] { return j.game()->carControler->volumeController->CrossRelativePosition(); };

  struct Case {
    SDL_Keycode key;
    int direction;  // -1 left, 0 none, 1 right
  } cases[] = {{SDLK_LEFT, 0}, {SDLK_a, 0}, {SDLK_j, -1}, {SDLK_d, 1}};
  for (const Case& c : cases) {
    const float before = lateral();
    input.Send({DesktopInput::Key(SDL_KEYDOWN, c.key)});
    input.Frames(12);
    input.Send({DesktopInput::Key(SDL_KEYUP, c.key)});
    input.Frames(2);
    ASSERT_EQ(j.game()->gameState, State::Play);
    const float moved = lateral() - before;
    if (c.direction == 0) EXPECT_NEAR(moved, 0.0f, 1e-4f) << SDL_GetKeyName(c.key);
    else EXPECT_GT(moved * static_cast<float>(c.direction), 0.02f) << SDL_GetKeyName(c.key) << " moved " << moved;
  }
  engine::KeyBindings::ResetAll();
}

}  // namespace
}  // namespace tempodash::test
