// Keys the player chose, through the window's input path: steer left rebound
// to J on the settings' Controls page, kept in the record, and J then steers
// the car in a run while the old keys no longer do.
#include <gtest/gtest.h>

#include "core/DisplayOptions.h"
#include "engine/object/GameObject.h"
#include "engine/spline/VolumeFollower.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyBindings.h"
#include "engine/ui/Text.h"
#include "level/CarControler.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/ControlsSection.h"
#include "tests/journeys/DesktopInput.h"
#include "tests/journeys/JourneyHost.h"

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

// The settings from the main view.
void OpenSettings(JourneyHost& j) {
  ASSERT_TRUE(j.Tap(std::string(kView) + "setBtn"));
  j.Frames(30);
}

// PLAY from the main view, and the first drag: the run drives.
void StartRun(JourneyHost& j) {
  ASSERT_TRUE(j.Tap(std::string(kView) + "buttom/playBtn"));
  ASSERT_TRUE(j.Until([&] { return j.game() && j.Scene() == GameScene::kName; }, 8.0f));
  j.DragRoad();
  ASSERT_TRUE(j.Until([&] { return j.game()->gameState == State::Play; }, 5.0f));
  j.Frames(10);
}

// A returning player at the main view.
class ControlsJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    j.Online();
    ASSERT_TRUE(j.LaunchHome());
  }
  JourneyHost j;
  GameHost& host = j.host();
};

float Lateral(JourneyHost& j) { return j.game()->carControler->volumeController->CrossRelativePosition(); }

TEST_F(ControlsJourney, ARekeyedSteerLeftIsStoredAndSteersTheCar) {
  DesktopInput input(j);

  ASSERT_NO_FATAL_FAILURE(OpenSettings(j));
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
  ASSERT_NO_FATAL_FAILURE(StartRun(j));

  struct Case {
    SDL_Keycode key;
    int direction;  // -1 left, 0 none, 1 right
  } cases[] = {{SDLK_LEFT, 0}, {SDLK_a, 0}, {SDLK_j, -1}, {SDLK_d, 1}};
  for (const Case& c : cases) {
    const float before = Lateral(j);
    input.Send({DesktopInput::Key(SDL_KEYDOWN, c.key)});
    input.Frames(12);
    input.Send({DesktopInput::Key(SDL_KEYUP, c.key)});
    input.Frames(2);
    ASSERT_EQ(j.game()->gameState, State::Play);
    const float moved = Lateral(j) - before;
    if (c.direction == 0) EXPECT_NEAR(moved, 0.0f, 1e-4f) << SDL_GetKeyName(c.key);
    else EXPECT_GT(moved * static_cast<float>(c.direction), 0.02f) << SDL_GetKeyName(c.key) << " moved " << moved;
  }
  engine::KeyBindings::ResetAll();
}

std::string FocusName() {
  engine::GameObject* f = engine::EventSystem::Get().focused();
  return f ? f->name() : "<none>";
}

TEST_F(ControlsJourney, KeysMoveFocusAcrossTheTopPanelAndEnterPressesTheFocusedButton) {
  DesktopInput input(j);

  ASSERT_NO_FATAL_FAILURE(OpenSettings(j));
  EXPECT_EQ(FocusName(), "<none>") << "no focus until a key asks for it";
  struct Step {
    SDL_Keycode key;
    const char* focus;
  } steps[] = {{SDLK_TAB, "controlsBtn"},
               {SDLK_RIGHT, "closeBtn"},
               {SDLK_LEFT, "controlsBtn"},
               {SDLK_DOWN, "imageRate"},
               {SDLK_UP, "controlsBtn"}};
  for (const Step& s : steps) {
    input.Tap(s.key);
    EXPECT_EQ(FocusName(), s.focus) << "after " << SDL_GetKeyName(s.key);
  }
  // Nothing under the settings (the main view's buttons) takes focus.
  for (engine::GameObject* o : engine::EventSystem::Get().Focusables()) EXPECT_NE(o->name(), "setBtn");

  input.Tap(SDLK_RETURN);
  ASSERT_TRUE(host.IsVisible(std::string(kControls) + "backBtn")) << "Enter opened the Controls page";
  input.Tap(SDLK_TAB);
  EXPECT_EQ(FocusName(), "steerLeftKey") << "the page's own buttons, the dialog's hidden below it";
  input.Tap(SDLK_DOWN);
  EXPECT_EQ(FocusName(), "steerRightKey");
  // Focus to the page's back button, and Enter (here: Space, a confirm key too) leaves the page.
  for (int i = 0; i < 10 && FocusName() != "backBtn"; ++i) input.Tap(SDLK_DOWN);
  ASSERT_EQ(FocusName(), "backBtn");
  input.Tap(SDLK_SPACE);
  EXPECT_FALSE(host.IsVisible(std::string(kControls) + "backBtn"));
  EXPECT_TRUE(j.Shown(UIType::SETTING));

  // A mouse press drops the focus ring.
  input.Tap(SDLK_TAB);
  ASSERT_NE(FocusName(), "<none>");
  ASSERT_TRUE(j.Tap(std::string(kSettings) + "controlsBtn"));
  EXPECT_EQ(FocusName(), "<none>");
}

// A pad plugged in at the main view (SDL's virtual joystick, its events
// through SDL's own queue): the d-pad and A work the settings, B leaves them,
// and in the run the left stick steers the car.
TEST_F(ControlsJourney, AGamepadPluggedInWorksTheMenusAndSteersTheCar) {
  DesktopInput input(j);
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  input.Frames(1);
  ASSERT_EQ(input.pump().ControllerCount(), 1);
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(pad, nullptr);
  auto button = [&](SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(pad, b, 1);
    input.Frames(1);
    SDL_JoystickSetVirtualButton(pad, b, 0);
    input.Frames(1);
  };

  ASSERT_NO_FATAL_FAILURE(OpenSettings(j));
  button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(FocusName(), "controlsBtn");
  button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(host.IsVisible(std::string(kControls) + "backBtn")) << "A pressed the focused button";
  button(SDL_CONTROLLER_BUTTON_B);
  j.Frames(40);
  EXPECT_FALSE(j.Shown(UIType::SETTING)) << "B is the back key";

  ASSERT_NO_FATAL_FAILURE(StartRun(j));
  const float before = Lateral(j);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  input.Frames(12);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
  input.Frames(2);
  EXPECT_GT(Lateral(j) - before, 0.02f);
  EXPECT_EQ(j.game()->gameState, State::Play);
  SDL_JoystickDetachVirtual(device);
  input.Frames(1);
  EXPECT_EQ(input.pump().ControllerCount(), 0);
}

TEST_F(ControlsJourney, TheDisplayPageStepsEachChoiceAndTheRecordKeepsIt) {
  const std::string display = "UIManager/SetPanel/bg/display/";
  ASSERT_NO_FATAL_FAILURE(OpenSettings(j));
  ASSERT_TRUE(j.Tap(std::string(kSettings) + "controlsBtn"));
  ASSERT_TRUE(j.Tap(std::string(kControls) + "displayBtn"));
  j.Frames(1);
  struct Case {
    const char* row;
    int taps;
    const char* shows;
  } cases[] = {{"fullscreen", 1, "On"},   {"windowSize", 1, "1600x900"}, {"frameCap", 3, "120 fps"},
               {"reduceMotion", 1, "On"}, {"highContrast", 2, "Off"},    {"largerText", 1, "On"}};
  for (const Case& c : cases) {
    for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(j.Tap(display + c.row + "Btn")) << c.row;
    EXPECT_EQ(TextOf(host, display + c.row + "Btn/Text"), c.shows) << c.row;
  }
  EXPECT_EQ(j.RecordInt(DisplayOptions::kFullscreenKey), 1);
  EXPECT_EQ(j.RecordString(DisplayOptions::kWindowSizeKey), "1600x900");
  EXPECT_EQ(j.RecordInt(DisplayOptions::kFrameCapKey), 120);
  EXPECT_EQ(j.RecordInt(DisplayOptions::kReduceMotionKey), 1);
  EXPECT_EQ(j.RecordInt(DisplayOptions::kHighContrastKey), 0);
  EXPECT_EQ(j.RecordInt(DisplayOptions::kLargerTextKey), 1);
  // F11 in the window changes the option; the open page follows on the next frame.
  DisplayOptions::SetFullscreen(false);
  j.Frames(1);
  EXPECT_EQ(TextOf(host, display + "fullscreenBtn/Text"), "Off");
  DisplayOptions::SetLargerText(false);
  ASSERT_TRUE(j.Tap(display + "backBtn"));
  EXPECT_TRUE(host.IsVisible(std::string(kControls) + "displayBtn")) << "back on the Controls page";
}

}  // namespace
}  // namespace tempodash::test
