#pragma once
// The desktop main loop. Each turn of the loop:
//  1. pumps window events (quit, resize; every event is offered to onEvent first);
//  2. sets the engine's screen to the window's drawable size, measures the
//     real time since the previous turn, capped at maxDeltaTime so that a
//     stall (a dragged window, a breakpoint) does not fast-forward the game,
//     and feeds it to Engine::Frame(dt), which runs the fixed steps, updates,
//     routines, tweens and destroys in its own order. The cap is a third of a
//     second, with enough fixed steps allowed to cover it: a slow frame (the
//     first draw of a scene uploads its meshes and textures) must not cost the
//     run any time, or the car falls behind the music it is timed to. A turn
//     longer than kMaxStep runs as several equal frames (beforeFrame before
//     each): in one long frame the car would leap over the notes it passes
//     and the bot could not steer on the way; in short ones the car, the
//     music and the catches move on together, as in smooth play;
//  3. draws the scene through the main camera, then the 2D overlay;
//  4. swaps buffers (vsync paces the loop when it is on), then waits as long
//     as the app's target frame rate asks (Application::targetFrameRate, e.g.
//     30 while the frame counter shows; no wait by default) or the player's
//     frame cap, whichever is lower.
// The engine never reads a clock itself; this loop is the only place real time enters.
#include <functional>

#include "engine/Engine.h"
#include "render/Draw2D.h"
#include "render/FramePacer.h"
#include "render/GlRenderer.h"
#include "render/Window.h"

union SDL_Event;

namespace render {

class AppLoop {
 public:
  AppLoop(engine::Engine& engine, Window& window, GlRenderer& renderer)
      : engine_(engine), window_(window), renderer_(renderer) {}

  // Runs until the window closes, Quit() is called or `maxFrames` frames ran
  // (0: no limit). Returns the number of frames run.
  int Run(int maxFrames = 0);
  void Quit() { quit_ = true; }
  // Draws and shows the picture as it stands, without running a frame: the
  // first frame, put up while slow start-up work (the audio device) follows.
  void Present();

  // Sees every event first; returning true keeps the loop from handling it.
  std::function<bool(const SDL_Event&)> onEvent;
  // Drawn over the scene each frame, inside a 2D pass of the window's size.
  std::function<void(Draw2D&, int width, int height)> drawOverlay;
  // Called with each frame's dt before Engine::Frame.
  std::function<void(float dt)> beforeFrame;
  float maxDeltaTime = 1.0f / 3.0f;
  // The player's cap in frames per second; 0: none.
  int frameCap = 0;
  // The longest frame the engine is given: a run keeps every catch at 30 fps.
  static constexpr float kMaxStep = 1.0f / 30.0f;
  // How many frames a turn of `dt` seconds runs as.
  static int Steps(float dt);
  // The rate the loop is held to: the lower of two rates, 0 or below meaning none.
  static int PacedRate(int appRate, int cap);

 private:
  void PumpEvents();

  engine::Engine& engine_;
  Window& window_;
  GlRenderer& renderer_;
  FramePacer pacer_;
  bool quit_ = false;
};

}  // namespace render
