#pragma once
// The frame's time, as the engine's clock last set it. Nothing here reads a
// real clock: the desktop loop passes wall time into Engine::Frame, the
// headless host a fixed step.
namespace engine {

struct Time {
  static inline float deltaTime = 0.0f;  // scaled; fixedDeltaTime inside FixedUpdate
  static inline float unscaledDeltaTime = 0.0f;
  static inline float time = 0.0f;  // scaled seconds since the engine started
  static inline float unscaledTime = 0.0f;
  static inline float fixedTime = 0.0f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float timeScale = 1.0f;
  static inline long long frameCount = 0;
  // Pictures the front end has put on screen: the desktop loop counts them
  // (a slow turn is several engine frames but one picture); headless, none.
  static inline long long presentedFrames = 0;
  // Catch-up cap: a long frame runs at most this many fixed steps.
  static inline int maxFixedStepsPerFrame = 8;

  static void Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0.0f;
    fixedDeltaTime = 0.02f;
    timeScale = 1.0f;
    frameCount = presentedFrames = 0;
    maxFixedStepsPerFrame = 8;
  }
};

}  // namespace engine
