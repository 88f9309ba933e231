#pragma once
// The window's input path for journeys: SDL events pushed through SDL's own
// queue and handed to the desktop input pump, and frames that apply held keys
// before each frame of the journey's loop, as the window's loop does.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <vector>

#include "render/InputPump.h"
#include "tests/journeys/JourneyHost.h"

namespace tempodash::test {

class DesktopInput {
 public:
  explicit DesktopInput(JourneyHost& journey) : journey_(journey) {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  ~DesktopInput() { SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER); }

  render::InputPump& pump() { return pump_; }

  // Pushes the events, then hands everything SDL has queued to the pump.
  void Send(std::vector<SDL_Event> events) {
    for (auto& e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    Poll();
  }
  void Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) pump_.Handle(e);
  }
  // A key pressed and released, a frame between.
  void Tap(SDL_Keycode key) {
    Send({Key(SDL_KEYDOWN, key)});
    Frames(1);
    Send({Key(SDL_KEYUP, key)});
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Poll();
      pump_.Update(GameHost::kFrame);
      journey_.Frames(1);
    }
  }

  static SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
  }

 private:
  JourneyHost& journey_;
  render::InputPump pump_;
};

}  // namespace tempodash::test
