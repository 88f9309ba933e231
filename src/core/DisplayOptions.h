#pragma once
// How the window and the picture suit the player, kept in the player's record:
// full screen or not, the window's size, a frame-rate cap, and the comfort
// options (reduce motion: no camera shake, no radial blur, gentler flashes; a
// high-contrast road; larger text). Defaults are today's look: a 1280 x 720
// window, no cap, every comfort option off. A damaged value (a size that is
// not "WxH" within 320 x 240 .. 7680 x 4320, a cap outside kFrameCaps) reads
// as its default.
//
// Generation() grows with every change, so the window can apply a change on
// its next frame. Main thread only.
#include <array>
#include <string>

#include <glm/glm.hpp>

namespace tempodash {

class DisplayOptions {
 public:
  static constexpr const char* kFullscreenKey = "DisplayFullscreen";
  static constexpr const char* kWindowSizeKey = "DisplayWindowSize";
  static constexpr const char* kFrameCapKey = "DisplayFrameCap";
  static constexpr const char* kReduceMotionKey = "ReduceMotion";
  static constexpr const char* kHighContrastKey = "HighContrastRoad";
  static constexpr const char* kLargerTextKey = "LargerText";

  // The sizes the settings step through; the first is the default.
  static constexpr std::array<glm::ivec2, 4> kWindowSizes{{{1280, 720}, {1600, 900}, {1920, 1080}, {960, 540}}};
  // Frames per second; 0: no cap (the display's own rate).
  static constexpr std::array<int, 5> kFrameCaps{0, 30, 60, 120, 144};
  // How much larger text reads with the larger-text option.
  static constexpr float kLargerTextScale = 1.25f;

  static bool Fullscreen();
  static void SetFullscreen(bool on);
  // The stored size, or the first of kWindowSizes when none is stored.
  static glm::ivec2 WindowSize();
  static bool HasWindowSize();
  static void SetWindowSize(glm::ivec2 size);
  static int FrameCap();
  static void SetFrameCap(int framesPerSecond);

  static bool ReduceMotion();
  static void SetReduceMotion(bool on);
  static bool HighContrastRoad();
  static void SetHighContrastRoad(bool on);
  static bool LargerText();
  static void SetLargerText(bool on);
  // 1, or kLargerTextScale with larger text.
  static float TextScale() { return LargerText() ? kLargerTextScale : 1.0f; }

  // Puts the text scale on every text of the game (at launch, once the record is read).
  static void ApplyTextScale();

  static int Generation();

  // "1280x720"; false for anything else or a size out of range.
  static bool ParseSize(const std::string& text, glm::ivec2& out);
  static std::string SizeText(glm::ivec2 size);

 private:
  static void Changed();
};

}  // namespace tempodash
