#pragma once
// Full-screen looks the game can ask for. The game sets them (a fever blurs
// the frame's edges); the renderer's features read them every frame. They are
// looks only: nothing in a run reads them back.
namespace engine {

class ScreenEffects {
 public:
  // How much of the radial blur shows: 0 (off, the default) to 1 (full).
  static float radialBlur() { return Values().radialBlur; }
  static void SetRadialBlur(float amount) {
    Values().radialBlur = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
  }

  static void Reset() { Values() = Settings{}; }

 private:
  struct Settings {
    float radialBlur = 0.0f;
  };
  static Settings& Values() {
    static Settings values;
    return values;
  }
};

}  // namespace engine
