#pragma once
// Puts the player's display choices (full screen, window size, frame cap, all
// kept in the record by DisplayOptions) on the desktop window: into the
// window's options at launch, and again on the next frame whenever the
// settings or F11 change one.
#include <glm/glm.hpp>

#include "render/Window.h"

union SDL_Event;

namespace render {
class AppLoop;
}

namespace tempodash {

class DisplayWatch {
 public:
  // The stored size and full screen over `base`; a size given on the command
  // line (`sizeGiven`) wins over the stored one.
  static render::WindowOptions LaunchOptions(render::WindowOptions base, bool sizeGiven);
  // `launchSize`: the size the window opened at (LaunchOptions' width and height).
  explicit DisplayWatch(glm::ivec2 launchSize);

  // Applies what changed since the last call (everything on the first).
  void Apply(render::Window& window, render::AppLoop& loop);
  // F11 (not its repeats) toggles full screen; true when the event was F11.
  static bool FullscreenKey(const SDL_Event& event);

 private:
  int generation_ = -1;
  glm::ivec2 windowed_;  // the size outside full screen
  glm::ivec2 storedSeen_;  // the stored size last seen
};

}  // namespace tempodash
