/*
 * Turns real time into engine frames and pictures. Run handles events, measures the time since the
 * last turn, splits it into short engine frames, presents once and then sleeps as the pacer asks.
 * quit_ is shared by the event pump, Quit() and Run.
 */
#include "render/AppLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <SDL2/SDL.h>

#include "engine/io/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"

namespace render {

void AppLoop::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // A handler that returns true also swallows quit and resize events.
    if (onEvent && onEvent(event)) continue;
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED))
      window_.UpdateSize();
  }
}

void AppLoop::Present() {
  window_.MakeCurrent();
  // Framebuffer 0 is the window's own, whatever was bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  renderer_.Render(window_.width(), window_.height());
  if (drawOverlay) {
    Draw2D& d = renderer_.draw2D();
    d.Begin(window_.width(), window_.height());
    drawOverlay(d, window_.width(), window_.height());
    d.End();
  }
  window_.Swap();
  ++engine::Time::presentedFrames;
}

int AppLoop::Run(int maxFrames) {
  // A Quit() made before Run is forgotten.
  quit_ = false;
  int frames = 0;
  // Only ever raises the limit: a cap of 1/3 s over a fixed step of 0.02 s gives 16.67, so at
  // least 17 steps.
  engine::Time::maxFixedStepsPerFrame =
      std::max(engine::Time::maxFixedStepsPerFrame,
               static_cast<int>(std::ceil(maxDeltaTime / engine::Time::fixedDeltaTime - 1e-4f)));
  Uint64 previous = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!quit_ && (maxFrames <= 0 || frames < maxFrames)) {
    PumpEvents();
    // The game's own quit (the exit prompt, declining the terms) ends the loop too.
    if (engine::Application::quitRequested()) quit_ = true;
    if (quit_) break;
    Uint64 now = SDL_GetPerformanceCounter();
    auto dt = static_cast<float>(static_cast<double>(now - previous) / frequency);
    previous = now;
    dt = std::clamp(dt, 0.0f, maxDeltaTime);
    // The UI lays itself out for the drawable size.
    engine::Screen::SetSize(window_.width(), window_.height());
    const int steps = Steps(dt);
    // Quit() inside a frame skips the remaining steps, but the turn is still presented and
    // counted.
    for (int step = 0; step < steps && !quit_; ++step) {
      if (beforeFrame) beforeFrame(dt / static_cast<float>(steps));
      engine_.Frame(dt / static_cast<float>(steps));
    }

    Present();
    ++frames;
    // The sleep falls inside the next turn's dt, because previous was taken before the frames ran.
    const double wait = pacer_.Wait(static_cast<double>(SDL_GetPerformanceCounter()) / frequency,
                                    PacedRate(engine::Application::targetFrameRate(), frameCap));
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  return frames;
}

// The small tolerance keeps rounding from adding a frame: 0.1 s gives 3, 0.05 s gives 2, and 0
// still gives 1.
int AppLoop::Steps(float dt) { return std::max(1, static_cast<int>(std::ceil(dt / kMaxStep - 1e-4f))); }

int AppLoop::PacedRate(int appRate, int cap) {
  if (appRate <= 0) return cap > 0 ? cap : 0;
  return cap > 0 ? std::min(appRate, cap) : appRate;
}

}  // namespace render
