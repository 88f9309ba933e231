// Desktop input into the engine: synthetic SDL events (pushed through SDL's
// own queue) become UI pointer events with the engine's bottom-left origin,
// keys become engine keys, steering keys drag the game's drag surface, and P
// asks for a pause.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyBindings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "render/InputPump.h"
#include "startup/ProtocolPanel.h"
#include "tests/support/GameHost.h"
#include "tests/support/TestEnvironment.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Drives the input pump with hand-built SDL events and reads the outcome from a component that
// logs every pointer callback it gets. Send puts events on SDL's queue and feeds whatever comes
// out to the pump's Handle, while Update moves a held steer on by the given seconds. The logging
// component sits on a surface over the right half of a 400 by 300 screen, so its list shows both
// what arrived and where. Steering tests have to mark that surface as the keyboard drag target
// first. Back and confirm are read from the engine's key state instead, pause and restart from its
// signals.
struct Recorder : engine::Component,
                  engine::IPointerDownHandler,
                  engine::IPointerUpHandler,
                  engine::IBeginDragHandler,
                  engine::IDragHandler,
                  engine::IEndDragHandler {
  // Position is in screen pixels counted from the bottom left. The pointer is 0 for the mouse and
  // counts from 1 for fingers.
  struct Event {
    std::string kind;
    glm::vec2 position;
    int pointer;
  };
  std::vector<Event> events;
  void Add(const char* kind, engine::PointerEventData& e) { events.push_back({kind, e.position, e.pointerId}); }
  void OnPointerDown(engine::PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(engine::PointerEventData& e) override { Add("up", e); }
  void OnBeginDrag(engine::PointerEventData& e) override { Add("begin", e); }
  void OnDrag(engine::PointerEventData& e) override { Add("drag", e); }
  void OnEndDrag(engine::PointerEventData& e) override { Add("end", e); }
  // Joins the kinds with single spaces in order of arrival, such as "down begin drag up end". An
  // empty string means that no callback reached the surface.
  std::string Kinds() const {
    std::string s;
    for (auto& e : events) s += (s.empty() ? "" : " ") + e.kind;
    return s;
  }
};

class InputPumpTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The queue is shared by the whole process, and Send hands on everything it polls, so events
    // left from before would reach this test's pump.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::Screen::SetSize(400, 300);
    auto* root = engine::GameObject::Create("Canvas");
    // The reference resolution equals the screen size, so one canvas unit is one pixel and the
    // expected positions can be worked out directly.
    root->AddComponent<engine::Canvas>()->SetReferenceResolution({400, 300});
    root->AddComponent<engine::RectTransform>();
    // The game view's drag surface: the right half of the screen.
    surface = engine::GameObject::Create("surface", root);
    // The screen's centre is (200, 150); shifted right by 100 the surface is centred on (300, 150)
    // and covers x from 200 to 400 over the full height.
    surface->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {200, 300}, {100, 0});
    surface->AddComponent<engine::Image>();
    recorder = surface->AddComponent<Recorder>();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // The screen size is global state and outlives the fixture, so the tests' usual size is put
    // back.
    engine::Screen::SetSize(1280, 720);
    EngineTest::TearDown();
  }
  // Pushes the events through SDL's queue and hands what comes out to the pump.
  void Send(std::vector<SDL_Event> events) {
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. All
    // events are queued before the first is polled, so the pump sees them in the order given.
    for (auto& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    // Polling also makes SDL gather events from its devices. That is why Send({}) is useful: it
    // delivers what SDL itself has produced, such as a gamepad being plugged in.
    SDL_Event e;
    while (SDL_PollEvent(&e)) pump.Handle(e);
  }
  // Coordinates are window units from the top left. SDL_TOUCH_MOUSEID as the source marks a mouse
  // event that SDL made up from a touch.
  static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // The event's button mask stays zero, so a drag has to follow from the button press sent
  // earlier, not from the motion itself.
  static SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // SDL gives finger positions as shares of the window from 0 to 1, counted from the top left, so
  // no window size enters here.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Only the key code is filled in, not the scan code. The repeat flag marks the extra key-down
  // events a system sends while a key is held.
  static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  render::InputPump pump;
  engine::GameObject* surface = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(InputPumpTest, MouseDragsWithTheOriginFlippedAndWindowUnitsScaled) {
  pump.SetWindowSize(200, 150);  // a high-density screen: two pixels per window unit
  Send({Button(SDL_MOUSEBUTTONDOWN, 150, 25), Motion(160, 25), Motion(180, 40), Button(SDL_MOUSEBUTTONUP, 180, 40)});
  // The first motion yields both "begin" and "drag", the second only "drag". On release "up" comes
  // before "end".
  ASSERT_EQ(recorder->Kinds(), "down begin drag drag up end");
  // Window (150, 25) doubles to (300, 50) from the top, which is 300 - 50 = 250 from the bottom.
  // The release at (180, 40) becomes (360, 220) the same way.
  EXPECT_EQ(recorder->events[0].position, glm::vec2(300, 250));
  EXPECT_EQ(recorder->events.back().position, glm::vec2(360, 220));
  // Motion without a pressed button, and presses on the left half, reach nobody.
  recorder->events.clear();
  // The press at x 20 lands on pixel 40, left of the surface's edge at 200. The motion before it
  // does lie over the surface, but no button is held.
  Send({Motion(150, 20), Button(SDL_MOUSEBUTTONDOWN, 20, 20), Button(SDL_MOUSEBUTTONUP, 20, 20)});
  EXPECT_EQ(recorder->Kinds(), "");
}

TEST_F(InputPumpTest, FingersArePointersOfTheirOwnAndTheirMouseEchoesAreIgnored) {
  Send({Finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f), Button(SDL_MOUSEBUTTONDOWN, 300, 150, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 9, 0.9f, 0.1f), Finger(SDL_FINGERMOTION, 7, 0.85f, 0.5f),
        Finger(SDL_FINGERUP, 7, 0.85f, 0.5f), Finger(SDL_FINGERUP, 9, 0.9f, 0.1f)});
  // Finger 9 never moves, so it gets a plain "up" with no "end". Had the mouse echo been taken,
  // another "down" would stand in this list.
  ASSERT_EQ(recorder->Kinds(), "down down begin drag up end up");
  EXPECT_EQ(recorder->events[0].position, glm::vec2(300, 150));
  // Pointer numbers follow the order of touching, not SDL's finger ids 7 and 9. Position (0.9,
  // 0.1) becomes 0.9 * 400 = 360 and (1 - 0.1) * 300 = 270.
  EXPECT_EQ(recorder->events[0].pointer, 1);
  EXPECT_EQ(recorder->events[1].pointer, 2);
  EXPECT_EQ(recorder->events[1].position, glm::vec2(360, 270));
  EXPECT_FALSE(engine::EventSystem::Get().IsPointerDown(0)) << "the touch's mouse echo pressed nothing";
}

TEST_F(InputPumpTest, SteeringKeysDragTheMarkedSurfaceAtAFixedRate) {
  auto& events = engine::EventSystem::Get();
  // Without a marked surface the keys steer nothing.
  Send({Key(SDL_KEYDOWN, SDLK_RIGHT)});
  pump.Update(0.1f);
  EXPECT_EQ(recorder->Kinds(), "");
  // Released before the surface is marked, so that this key is not still held when the cases below
  // begin.
  Send({Key(SDL_KEYUP, SDLK_RIGHT)});

  events.SetKeyboardDragTarget(surface);
  struct Case {
    SDL_Keycode key;
    float direction;
  } cases[] = {{SDLK_RIGHT, 1}, {SDLK_LEFT, -1}, {SDLK_d, 1}, {SDLK_a, -1}};
  for (const Case& c : cases) {
    recorder->events.clear();
    // The second event is an auto-repeat of the same held key; the distance checked below shows
    // that it does not add to the speed.
    Send({Key(SDL_KEYDOWN, c.key), Key(SDL_KEYDOWN, c.key, true)});
    for (int i = 0; i < 10; ++i) pump.Update(0.05f);
    Send({Key(SDL_KEYUP, c.key)});
    ASSERT_GE(recorder->events.size(), 4u) << c.key;
    EXPECT_EQ(recorder->events.front().kind, "down");
    EXPECT_EQ(recorder->events.front().position, glm::vec2(300, 150)) << "pressed at the surface's centre";
    EXPECT_EQ(recorder->events.back().kind, "end");
    // Half a second at the fixed rate, in screen pixels.
    EXPECT_NEAR(recorder->events.back().position.x - 300.0f, c.direction * pump.keyboardDragSpeed * 0.5f, 0.01f);
    // The keyboard drags with a pointer number of its own, which must be free again once the key
    // is up.
    EXPECT_FALSE(events.IsPointerDown(engine::EventSystem::kKeyboardPointer));
  }
  // Losing the window's focus ends a held steer.
  recorder->events.clear();
  Send({Key(SDL_KEYDOWN, SDLK_LEFT)});
  pump.Update(0.05f);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send({focus});
  EXPECT_EQ(recorder->events.back().kind, "end");
  // No key-up was ever sent for the left key. Another update must still not start a new drag, so
  // losing focus has to forget the held key as well as end the drag.
  pump.Update(0.05f);
  EXPECT_EQ(recorder->events.back().kind, "end");
}

TEST_F(InputPumpTest, BackKeysAndThePauseRequest) {
  int pauses = 0;
  engine::EventSystem::Get().onPauseRequested.Connect([&] { ++pauses; });
  Send({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_b), Key(SDL_KEYDOWN, SDLK_p),
        Key(SDL_KEYDOWN, SDLK_p, true)});
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_EQ(pauses, 1) << "a held P pauses once";
  Send({Key(SDL_KEYUP, SDLK_ESCAPE)});
  // Moves on one frame so the first Escape press no longer counts as new; the next check can then
  // only pass through B.
  Step(1);
  Send({Key(SDL_KEYDOWN, SDLK_b)});
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape)) << "B is a back key too";
  Send({Key(SDL_KEYDOWN, SDLK_ESCAPE)});
  Step(1);
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape)) << "a key is down for one frame";
  EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Escape));
  Send({Key(SDL_KEYUP, SDLK_ESCAPE)});
  // B has had no key-up in this test, yet Escape's release alone clears the state: both keys set
  // one engine key, and holders are not counted.
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Escape));
}

TEST_F(InputPumpTest, ReboundKeysActAndTheSettingsTakeTheNextKeyPressed) {
  auto& events = engine::EventSystem::Get();
  events.SetKeyboardDragTarget(surface);
  int pauses = 0, restarts = 0;
  events.onPauseRequested.Connect([&] { ++pauses; });
  events.onRestartRequested.Connect([&] { ++restarts; });

  // "Press a key" for steer left, answered with J.
  engine::KeyBindings::BeginCapture(engine::InputAction::SteerLeft);
  Send({Key(SDL_KEYDOWN, SDLK_j), Key(SDL_KEYUP, SDLK_j)});
  // The captured key replaces the whole list for the action, so both default keys, Left and A,
  // stop steering in the cases below.
  EXPECT_EQ(engine::KeyBindings::Keys(engine::InputAction::SteerLeft), std::vector<std::string>{"J"});
  EXPECT_EQ(recorder->Kinds(), "") << "the key taken for the binding steers nothing";

  struct Case {
    SDL_Keycode key;
    // A share of keyboardDragSpeed: half a second gives 0.5, negative to the left. Zero marks a
    // key that must not reach the surface at all. D stays at its default, since only steer left
    // was rebound.
    float dx;  // after half a second held
  } cases[] = {{SDLK_j, -0.5f}, {SDLK_LEFT, 0.0f}, {SDLK_a, 0.0f}, {SDLK_d, 0.5f}};
  for (const Case& c : cases) {
    recorder->events.clear();
    Send({Key(SDL_KEYDOWN, c.key)});
    for (int i = 0; i < 10; ++i) pump.Update(0.05f);
    Send({Key(SDL_KEYUP, c.key)});
    if (c.dx == 0.0f) {
      EXPECT_EQ(recorder->Kinds(), "") << SDL_GetKeyName(c.key) << " no longer steers";
      continue;
    }
    ASSERT_FALSE(recorder->events.empty()) << SDL_GetKeyName(c.key);
    EXPECT_NEAR(recorder->events.back().position.x - 300.0f, c.dx * pump.keyboardDragSpeed, 0.01f);
  }

  // Pause on F1, back on Backspace; Escape is no key of the game's any more.
  engine::KeyBindings::Bind(engine::InputAction::Pause, "F1");
  engine::KeyBindings::Bind(engine::InputAction::Back, "Backspace");
  Send({Key(SDL_KEYDOWN, SDLK_p), Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_r)});
  EXPECT_EQ(pauses, 0);
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_EQ(restarts, 1) << "R restarts";
  Send({Key(SDL_KEYDOWN, SDLK_F1), Key(SDL_KEYDOWN, SDLK_BACKSPACE)});
  EXPECT_EQ(pauses, 1);
  // The engine's Escape stands for "back" whichever physical key is bound to it, so Backspace
  // raises it here while the real Escape key did not.
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  // Bindings are kept outside the fixture, so without this later tests would run with J, F1 and
  // Backspace.
  engine::KeyBindings::ResetAll();
}

// The terms panel as the window demo shows it, clicked with the mouse.
TEST(InputPumpPanelTest, MouseClicksReachTheTermsPanelsButtons) {
  GameHost host(1280, 720);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  render::InputPump pump;
  auto click = [&](const std::string& path) {
    glm::vec2 p = host.ScreenPoint(path);
    // Window coordinates count from the top.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(p.x);
    // ScreenPoint counts from the bottom, SDL from the top, so y is turned over in the 720 pixel
    // high screen. The pump turns it back.
    e.button.y = 720 - static_cast<int>(p.y);
    pump.Handle(e);
    e.type = SDL_MOUSEBUTTONUP;
    pump.Handle(e);
    host.Step();
  };
  int accepted = 0;
  auto* terms = UIManager::Instance()->ShowPanel<ProtocolPanel>(UIType::PROTOCOl, false);
  ASSERT_TRUE(terms);
  // Takes the place of storing the acceptance, so the test can count the calls.
  terms->storeAcceptance = [&](int) { ++accepted; };
  host.StepSeconds(ProtocolPanel::kDeclineDelay + 0.1f);
  click("UIManager/ProtocolPanel/bg/CloseBtn");
  // Declining only raises the quit request; the panel stays open, which lets the same run go on to
  // accept.
  EXPECT_TRUE(engine::Application::quitRequested()) << "declining asks to quit";
  click("UIManager/ProtocolPanel/bg/AcceptBtn");
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(host.IsVisible("UIManager/ProtocolPanel"));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace tempodash::test

namespace tempodash::test {
namespace {

TEST_F(InputPumpTest, TheWheelScrollsWhatLiesUnderTheMouse) {
  // A scroll area on the left half, its content ten times as tall.
  auto* area = engine::GameObject::Create("area", surface->parent());
  area->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {200, 300}, {-100, 0});
  area->AddComponent<engine::Image>();
  auto* scroll = area->AddComponent<engine::ScrollRect>();
  auto* content = engine::GameObject::Create("content", area)->AddComponent<engine::RectTransform>();
  // Anchored at the top centre, 3000 units tall in a 300 unit view. A growing y moves the content
  // up and brings its lower parts into view.
  content->Place({0.5f, 1.0f}, {200, 3000}, {0, 0});
  scroll->SetContent(content);
  // SDL reports whole steps in y and fractional ones in preciseY, and both are filled alike. The
  // mouse position decides which area scrolls.
  auto wheel = [](int x, int y, float steps, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.y = static_cast<Sint32>(steps);
    e.wheel.preciseY = steps;
    e.wheel.direction = direction;
    return e;
  };
  // Towards the user: down the content; away: back up; a flipped wheel the other way round.
  Send({wheel(100, 150, -2)});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2 * scroll->scrollSensitivity);
  Send({wheel(100, 150, 1)});
  // From two steps down, one step back up leaves one. The flipped wheel then reports the same +1
  // but counts as -1, which leads to two again.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, scroll->scrollSensitivity);
  Send({wheel(100, 150, 1, SDL_MOUSEWHEEL_FLIPPED)});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2 * scroll->scrollSensitivity);
  // Over the other half nothing scrolls.
  Send({wheel(300, 150, -3)});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2 * scroll->scrollSensitivity);
}

}  // namespace
}  // namespace tempodash::test

namespace tempodash::test {
namespace {

// Axis values run from -32768 to 32767 with 0 at rest. No pad is opened for these events, so they
// test the pump's handling apart from any device.
SDL_Event PadAxis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event PadButton(SDL_JoystickID pad, Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = button;
  return e;
}

TEST_F(InputPumpTest, AGamepadSteersByStickAndDpadAndItsButtonsConfirmGoBackAndPause) {
  auto& events = engine::EventSystem::Get();
  events.SetKeyboardDragTarget(surface);
  struct Case {
    const char* name;
    std::vector<SDL_Event> press, release;
    float dx;  // after half a second, as a share of a held key's
  } cases[] = {
      {"stick full left",
       {PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, -32768)},
       {PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0)},
       -1.0f},
      // Half way past the dead zone of a quarter: (0.625 - 0.25) / 0.75.
      {"stick leaning right",
       {PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 20479)},
       {PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0)},
       0.5f},
      {"stick inside its dead zone",
       {PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 6000)},
       {PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0)},
       0.0f},
      {"d-pad right",
       {PadButton(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)},
       {PadButton(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)},
       1.0f},
      {"the stick's up and down steer nothing",
       {PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, 32767)},
       {PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, 0)},
       0.0f},
  };
  for (const Case& c : cases) {
    recorder->events.clear();
    Send(c.press);
    for (int i = 0; i < 10; ++i) pump.Update(0.05f);
    Send(c.release);
    // One more update after letting go, so that the end of the drag is in the record before it is
    // checked and then cleared for the next case.
    pump.Update(0.05f);
    if (c.dx == 0.0f) {
      EXPECT_EQ(recorder->Kinds(), "") << c.name;
      continue;
    }
    ASSERT_GE(recorder->events.size(), 3u) << c.name;
    EXPECT_EQ(recorder->events.back().kind, "end") << c.name << ": letting go ends the drag";
    // The margin is wider than for keys because the raw axis value only comes close to the share
    // wanted: 20479 / 32767 is just under 0.625.
    EXPECT_NEAR(recorder->events.back().position.x - 300.0f, c.dx * pump.keyboardDragSpeed * 0.5f, 0.5f) << c.name;
  }

  int pauses = 0;
  events.onPauseRequested.Connect([&] { ++pauses; });
  Send({PadButton(0, SDL_CONTROLLER_BUTTON_B, true), PadButton(0, SDL_CONTROLLER_BUTTON_A, true),
        PadButton(0, SDL_CONTROLLER_BUTTON_START, true)});
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape)) << "B goes back";
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Return)) << "A confirms";
  EXPECT_EQ(pauses, 1);
}

// A pad plugged in while the game runs (SDL's virtual joystick): the pump
// opens it from SDL's "added" event, its stick then reaches the game through
// SDL's own controller events, and unplugging it lets go of the steer.
TEST_F(InputPumpTest, AGamepadPluggedInWhilePlayingIsOpenedAndUnpluggingLetsGo) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  engine::EventSystem::Get().SetKeyboardDragTarget(surface);
  // Returns a device index, not the instance id that controller events carry, hence the conversion
  // further down.
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  Send({});
  ASSERT_EQ(pump.ControllerCount(), 1) << "opened on its \"added\" event";
  // SDL finds a joystick by instance id only while it is open, so a result here also confirms that
  // the pump opened the pad.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768), 0) << SDL_GetError();
  // Setting the virtual axis only stores the value; the update turns it into controller events,
  // which the empty Send then passes to the pump.
  SDL_JoystickUpdate();
  Send({});
  for (int i = 0; i < 10; ++i) pump.Update(0.05f);
  ASSERT_GE(recorder->events.size(), 2u) << "the stick steers";
  EXPECT_LT(recorder->events.back().position.x, 300.0f - 100.0f);
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  // Delivers the "removed" event. The stick was never moved back to rest, so the drag can only end
  // because the pad went away.
  Send({});
  EXPECT_EQ(pump.ControllerCount(), 0);
  EXPECT_EQ(recorder->events.back().kind, "end") << "unplugged mid-steer: the drag ends";
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace tempodash::test
