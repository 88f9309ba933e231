/*
 * Translates SDL events into calls on the engine's event system, input state, key bindings and
 * file drop. Handle takes each event and passes controller ones to HandleController. Held steering
 * from keys, d-pad and stick is stored separately, merged by SteerAmount and turned into a drag by
 * Update once a frame. Steering decides whether sideways input steers or moves focus. ReleaseAll
 * ends whatever is held when the window loses focus, since the matching release events may never
 * arrive.
 */
#include "render/InputPump.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FileDrop.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyBindings.h"
#include "engine/ui/Screen.h"

namespace render {

namespace {
// These keys reach the engine's input whatever the bindings say. When the result is false, `out`
// is left unset.
bool KeyCodeOf(SDL_Keycode key, engine::KeyCode& out) {
  using engine::KeyCode;
  switch (key) {
    case SDLK_AC_BACK: out = KeyCode::Escape; return true;
    case SDLK_UP: out = KeyCode::Up; return true;
    case SDLK_DOWN: out = KeyCode::Down; return true;
    case SDLK_r: out = KeyCode::R; return true;
    default: return false;
  }
}
// The engine key an action presses, for the screens that read keys.
bool KeyCodeOf(engine::InputAction action, engine::KeyCode& out) {
  switch (action) {
    case engine::InputAction::Back: out = engine::KeyCode::Escape; return true;
    case engine::InputAction::Confirm: out = engine::KeyCode::Return; return true;
    default: return false;
  }
}
}  // namespace

InputPump::InputPump() {
  // A key name is valid when SDL can turn it into a key, which suits Handle: it looks bindings up
  // by SDL's own key names.
  engine::KeyBindings::SetKeyNameCheck(
      [](const std::string& name) { return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN; });
}

InputPump::~InputPump() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

// Scales window units to screen pixels: with a window 640 wide and a screen of 1280, x = 100
// becomes 200.
float InputPump::ToScreenX(float x) const {
  return windowWidth_ > 0 ? x * static_cast<float>(engine::Screen::width) / static_cast<float>(windowWidth_) : x;
}

// Scales first, then flips: with a window 360 high and a screen of 720, y = 90 becomes 180 from
// the top, so 540 from the bottom.
float InputPump::ToScreenY(float y) const {
  float pixels =
      windowHeight_ > 0 ? y * static_cast<float>(engine::Screen::height) / static_cast<float>(windowHeight_) : y;
  return static_cast<float>(engine::Screen::height) - pixels;
}

void InputPump::SteerKey(bool left, bool down) {
  (left ? steerLeft_ : steerRight_) = down;
  SteerChanged();
}

// Opposite directions cancel, and a key and the d-pad on the same side count once. The stick adds
// to them: left held with the stick at 0.5 gives -0.5, right held with it stays at 1.
float InputPump::SteerAmount() const {
  const float held = static_cast<float>((steerRight_ || padRight_ ? 1 : 0) - (steerLeft_ || padLeft_ ? 1 : 0));
  return std::clamp(held + stick_, -1.0f, 1.0f);
}

// The drag ends as soon as the net steering is zero, which includes both directions being held at
// once.
void InputPump::SteerChanged() {
  if (SteerAmount() == 0.0f) engine::EventSystem::Get().EndKeyboardDrag();
}

// With a button focused, a press taps it and Return never reaches the engine's input; repeats are
// swallowed. A release goes through regardless of focus, so a Return pressed before focus appeared
// does not stay held.
void InputPump::Confirm(bool down, bool press) {
  engine::EventSystem& events = engine::EventSystem::Get();
  if (down && events.focused()) {
    if (press) events.ActivateFocus();
    return;
  }
  PressOrRelease(engine::KeyCode::Return, down, press);
}

bool InputPump::HandleController(const SDL_Event& event) {
  engine::EventSystem& events = engine::EventSystem::Get();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is the device index here, an instance id everywhere else.
      SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
      if (!pad) return false;
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // A pad that is already listed was opened a second time just above; closing it gives back
      // only that extra reference.
      if (controllers_.count(id)) SDL_GameControllerClose(pad);
      else controllers_[id] = pad;
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(event.cdevice.which);
      if (it == controllers_.end()) return false;
      SDL_GameControllerClose(it->second);
      controllers_.erase(it);
      // A pad pulled out mid-steer lets go.
      padLeft_ = padRight_ = false;
      stick_ = 0.0f;
      stickFocus_ = {0, 0};
      SteerChanged();
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The axis runs from -32768 to 32767, so full left would fall slightly below -1 without the
      // clamp.
      const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
      const float lean = std::abs(value) < stickDeadZone ? 0.0f : value;
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
      const bool x = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
      if (x && Steering()) {
        // Rescales what lies past the dead zone so that steering starts from zero instead of
        // jumping: with a dead zone of 0.25, a lean of 0.625 gives 0.5 and a full lean still gives
        // 1.
        stick_ = lean == 0.0f ? 0.0f : std::copysign((std::abs(lean) - stickDeadZone) / (1.0f - stickDeadZone), lean);
        SteerChanged();
        return true;
      }
      // In menus a lean past half way steps focus once, until the stick comes back.
      int& last = x ? stickFocus_.x : stickFocus_.y;
      const int step = std::abs(value) < 0.5f ? 0 : (value > 0 ? 1 : -1);
      // Readings of 0.6, 0.9, 0.2 and 0.6 move focus twice, as only a changed step counts. SDL's y
      // axis grows downwards while focus directions grow upwards, hence the minus.
      if (step != 0 && step != last)
        events.MoveFocus(x ? glm::vec2(static_cast<float>(step), 0.0f) : glm::vec2(0.0f, static_cast<float>(-step)));
      last = step;
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: {
          const bool left = event.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT;
          // Steering() stays true while a d-pad direction is held, so its release lands here and
          // clears the flag even if the drag target has gone.
          if (Steering()) {
            (left ? padLeft_ : padRight_) = down;
            SteerChanged();
          } else if (down) {
            events.MoveFocus({left ? -1.0f : 1.0f, 0.0f});
          }
          return true;
        }
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          if (down) events.MoveFocus({0.0f, event.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP ? 1.0f : -1.0f});
          return true;
        // Controller buttons do not auto-repeat, so each down is a fresh press.
        case SDL_CONTROLLER_BUTTON_A: Confirm(down, down); return true;
        case SDL_CONTROLLER_BUTTON_B: PressOrRelease(engine::KeyCode::Escape, down, down); return true;
        case SDL_CONTROLLER_BUTTON_START:
          if (down) events.onPauseRequested.Emit();
          return true;
        default: return false;
      }
    }
    default: return false;
  }
}

bool InputPump::Handle(const SDL_Event& event) {
  engine::EventSystem& events = engine::EventSystem::Get();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      glm::vec2 p(ToScreenX(static_cast<float>(event.button.x)), ToScreenY(static_cast<float>(event.button.y)));
      // Button state and position are kept so that ReleaseAll can end the press where the mouse
      // last was.
      mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
      mouse_ = p;
      if (mouseDown_) events.PointerDown(p, 0);
      else events.PointerUp(p, 0);
      return true;
    }
    case SDL_MOUSEMOTION: {
      // Motion matters only as a drag; hovering is left unused.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
      mouse_ = {ToScreenX(static_cast<float>(event.motion.x)), ToScreenY(static_cast<float>(event.motion.y))};
      events.PointerMove(mouse_, 0);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window, from its top left.
      glm::vec2 p(event.tfinger.x * static_cast<float>(engine::Screen::width),
                  (1.0f - event.tfinger.y) * static_cast<float>(engine::Screen::height));
      long long finger = static_cast<long long>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        auto taken = [&](int id) {
          for (auto& [f, held] : fingers_)
            if (held.pointer == id) return true;
          return false;
        };
        // Takes the lowest free id from 1 up, as 0 is the mouse. If fingers 1 and 2 are down and 1
        // lifts, the next touch is 1 again.
        int id = 1;
        while (taken(id)) ++id;
        fingers_[finger] = {id, p};
        events.PointerDown(p, id);
        return true;
      }
      auto it = fingers_.find(finger);
      // A finger whose press was dropped by ReleaseAll is ignored until it touches down anew.
      if (it == fingers_.end()) return false;
      it->second.position = p;
      if (event.type == SDL_FINGERMOTION) {
        events.PointerMove(p, it->second.pointer);
      } else {
        events.PointerUp(p, it->second.pointer);
        fingers_.erase(it);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      const bool press = down && !event.key.repeat;
      const SDL_Keycode key = event.key.keysym.sym;
      const char* name = SDL_GetKeyName(key);
      // Comes before any binding is looked up, so that the key being captured does not also carry
      // out its present action.
      if (press && engine::KeyBindings::Capturing() && engine::KeyBindings::Capture(name)) return true;
      bool used = false;
      engine::InputAction action;
      engine::KeyCode code;
      if (engine::KeyBindings::ActionOf(name, action)) {
        used = true;
        const bool steering = action == engine::InputAction::SteerLeft || action == engine::InputAction::SteerRight;
        if (steering && !Steering()) {
          // Nothing to steer: the keys move focus across the menu.
          if (press) events.MoveFocus({action == engine::InputAction::SteerLeft ? -1.0f : 1.0f, 0.0f});
          return true;
        }
        // Returns before the KeyCodeOf call below, which would press Return even when the focused
        // button took the tap.
        if (action == engine::InputAction::Confirm) {
          Confirm(down, press);
          return true;
        }
        switch (action) {
          case engine::InputAction::SteerLeft: SteerKey(true, down); break;
          case engine::InputAction::SteerRight: SteerKey(false, down); break;
          case engine::InputAction::Pause:
            if (press) events.onPauseRequested.Emit();
            break;
          case engine::InputAction::Restart:
            if (press) events.onRestartRequested.Emit();
            break;
          default: break;
        }
        if (KeyCodeOf(action, code)) PressOrRelease(code, down, press);
      }
      // Runs in addition to the action: an R bound to Restart raises the request and also presses
      // the engine's R.
      if (KeyCodeOf(key, code)) {
        PressOrRelease(code, down, press);
        used = true;
      }
      if (press && (key == SDLK_UP || key == SDLK_DOWN)) events.MoveFocus({0.0f, key == SDLK_UP ? 1.0f : -1.0f});
      if (press && key == SDLK_TAB) {
        events.FocusNext((event.key.keysym.mod & KMOD_SHIFT) != 0);
        used = true;
      }
      return used;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // With flipped scrolling SDL reports the amounts negated; this turns them back.
      float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      glm::vec2 at(ToScreenX(static_cast<float>(event.wheel.mouseX)),
                   ToScreenY(static_cast<float>(event.wheel.mouseY)));
      return events.Scroll(at, glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return HandleController(event);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      // Stays false even after the release, so the window event still counts as unused.
      return false;
    case SDL_DROPFILE:
      if (event.drop.file) {
        engine::FileDrop::Drop(event.drop.file);
        // The path belongs to whoever receives the event, so it is freed here once Drop has
        // returned.
        SDL_free(event.drop.file);
      }
      return true;
    default: return false;
  }
}

// The held d-pad flags are tested on their own because left and right together cancel to an amount
// of zero.
bool InputPump::Steering() const {
  engine::GameObject* target = engine::EventSystem::Get().keyboardDragTarget();
  return (target && target->activeInHierarchy()) || SteerAmount() != 0.0f || padLeft_ || padRight_;
}

// Releases pass through unconditionally, while an auto-repeat (down without press) does nothing.
void InputPump::PressOrRelease(engine::KeyCode code, bool down, bool press) {
  if (!down) engine::Input::ReleaseKey(code);
  else if (press) engine::Input::PressKey(code);
}

void InputPump::Update(float dt) {
  const float amount = SteerAmount();
  // Scaling by dt keeps the speed independent of the frame rate: half lean at 640 pixels per
  // second over 0.05 s drags 16 pixels.
  if (amount != 0.0f) engine::EventSystem::Get().KeyboardDrag(amount * keyboardDragSpeed * dt);
}

void InputPump::ReleaseAll() {
  engine::EventSystem& events = engine::EventSystem::Get();
  steerLeft_ = steerRight_ = padLeft_ = padRight_ = false;
  stick_ = 0.0f;
  stickFocus_ = {0, 0};
  events.EndKeyboardDrag();
  // Each finger is lifted where it was last seen; pointers the event system no longer holds down
  // are skipped.
  for (auto& [finger, held] : fingers_)
    if (events.IsPointerDown(held.pointer)) events.PointerUp(held.position, held.pointer);
  fingers_.clear();
  if (mouseDown_ && events.IsPointerDown(0)) events.PointerUp(mouse_, 0);
  mouseDown_ = false;
  engine::Input::Reset();
}

}  // namespace render
