#include "render/InputPump.h"

#include <SDL.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace render {

namespace {
bool KeyCodeOf(SDL_Keycode key, engine::KeyCode& out) {
  using engine::KeyCode;
  switch (key) {
    case SDLK_ESCAPE: out = KeyCode::Escape; return true;
    case SDLK_AC_BACK: out = KeyCode::Escape; return true;
    case SDLK_b: out = KeyCode::B; return true;
    case SDLK_RETURN: out = KeyCode::Return; return true;
    case SDLK_SPACE: out = KeyCode::Space; return true;
    case SDLK_LEFT: out = KeyCode::Left; return true;
    case SDLK_RIGHT: out = KeyCode::Right; return true;
    case SDLK_UP: out = KeyCode::Up; return true;
    case SDLK_DOWN: out = KeyCode::Down; return true;
    case SDLK_r: out = KeyCode::R; return true;
    default: return false;
  }
}
}  // namespace

float InputPump::ToScreenX(float x) const {
  return windowWidth_ > 0 ? x * static_cast<float>(engine::Screen::width) / static_cast<float>(windowWidth_) : x;
}

float InputPump::ToScreenY(float y) const {
  float pixels =
      windowHeight_ > 0 ? y * static_cast<float>(engine::Screen::height) / static_cast<float>(windowHeight_) : y;
  return static_cast<float>(engine::Screen::height) - pixels;
}

void InputPump::SteerKey(bool left, bool down) {
  (left ? steerLeft_ : steerRight_) = down;
  if (!steerLeft_ && !steerRight_) engine::EventSystem::Get().EndKeyboardDrag();
}

bool InputPump::Handle(const SDL_Event& event) {
  engine::EventSystem& events = engine::EventSystem::Get();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      glm::vec2 p(ToScreenX(static_cast<float>(event.button.x)), ToScreenY(static_cast<float>(event.button.y)));
      mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
      mouse_ = p;
      if (mouseDown_) events.PointerDown(p, 0);
      else events.PointerUp(p, 0);
      return true;
    }
    case SDL_MOUSEMOTION: {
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
        int id = 1;
        while (taken(id)) ++id;
        fingers_[finger] = {id, p};
        events.PointerDown(p, id);
        return true;
      }
      auto it = fingers_.find(finger);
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
      const SDL_Keycode key = event.key.keysym.sym;
      bool used = false;
      if (key == SDLK_LEFT || key == SDLK_a) {
        SteerKey(true, down);
        used = true;
      } else if (key == SDLK_RIGHT || key == SDLK_d) {
        SteerKey(false, down);
        used = true;
      }
      if (key == SDLK_p) {
        if (down && !event.key.repeat) events.onPauseRequested.Emit();
        used = true;
      }
      engine::KeyCode code;
      if (KeyCodeOf(key, code)) {
        if (!down) engine::Input::ReleaseKey(code);
        else if (!event.key.repeat) engine::Input::PressKey(code);
        used = true;
      }
      return used;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      glm::vec2 at(ToScreenX(static_cast<float>(event.wheel.mouseX)), ToScreenY(static_cast<float>(event.wheel.mouseY)));
      return events.Scroll(at, glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      return false;
    default:
      return false;
  }
}

void InputPump::Update(float dt) {
  const int direction = (steerRight_ ? 1 : 0) - (steerLeft_ ? 1 : 0);
  if (direction != 0) engine::EventSystem::Get().KeyboardDrag(static_cast<float>(direction) * keyboardDragSpeed * dt);
}

void InputPump::ReleaseAll() {
  engine::EventSystem& events = engine::EventSystem::Get();
  steerLeft_ = steerRight_ = false;
  events.EndKeyboardDrag();
  for (auto& [finger, held] : fingers_)
    if (events.IsPointerDown(held.pointer)) events.PointerUp(held.position, held.pointer);
  fingers_.clear();
  if (mouseDown_ && events.IsPointerDown(0)) events.PointerUp(mouse_, 0);
  mouseDown_ = false;
  engine::Input::Reset();
}

}  // namespace render
