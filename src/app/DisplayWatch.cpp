/*
 * Carries the player's stored display choices over to the desktop window. LaunchOptions merges
 * them into the options before a window exists; Apply works on the open one and returns at once
 * while DisplayOptions' generation matches the last one it handled. FullscreenKey only changes the
 * stored choice, and the next Apply acts on it.
 */
#include "app/DisplayWatch.h"

#include <SDL.h>

#include <cstdio>

#include "core/DisplayOptions.h"
#include "render/AppLoop.h"

namespace tempodash {

render::WindowOptions DisplayWatch::LaunchOptions(render::WindowOptions base, bool sizeGiven) {
  if (!sizeGiven && DisplayOptions::HasWindowSize()) {
    base.width = DisplayOptions::WindowSize().x;
    base.height = DisplayOptions::WindowSize().y;
  }
  base.fullscreen = DisplayOptions::Fullscreen();
  return base;
}

// The command line's size holds until the player picks another.
DisplayWatch::DisplayWatch(glm::ivec2 launchSize) : windowed_(launchSize), storedSeen_(DisplayOptions::WindowSize()) {}

void DisplayWatch::Apply(render::Window& window, render::AppLoop& loop) {
  if (generation_ == DisplayOptions::Generation()) return;
  generation_ = DisplayOptions::Generation();
  const glm::ivec2 stored = DisplayOptions::WindowSize();
  bool resize = false;
  if (DisplayOptions::HasWindowSize() && stored != storedSeen_) {
    storedSeen_ = windowed_ = stored;
    resize = true;
  }
  const bool full = DisplayOptions::Fullscreen();
  if (window.fullscreen() != full) {
    if (!window.SetFullscreen(full)) std::fprintf(stderr, "tempodash: full screen refused (%s)\n", SDL_GetError());
    // Out of full screen, back to the player's window (not every driver restores it).
    resize = resize || !full;
  }
  // A size picked during full screen waits in windowed_, because leaving full screen sets `resize`
  // again.
  if (resize && !window.fullscreen()) window.SetSize(windowed_.x, windowed_.y);
  loop.frameCap = DisplayOptions::FrameCap();
}

bool DisplayWatch::FullscreenKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_F11) return false;
  // Repeats of a held F11 toggle nothing but still return true, so the caller can treat them as
  // handled.
  if (!event.key.repeat) DisplayOptions::SetFullscreen(!DisplayOptions::Fullscreen());
  return true;
}

}  // namespace tempodash
