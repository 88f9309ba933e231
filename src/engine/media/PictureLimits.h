#pragma once
// The largest pictures the game decodes. Pictures and animated icons come
// from servers, and a few hostile header bytes can ask the decoder for
// gigabytes; every picture is measured from its header against these limits
// before any pixel is decoded, and one beyond them is refused as no picture.
#include <cstdint>

namespace engine {

struct PictureLimits {
  static constexpr int kMaxSide = 2048;
  static constexpr int kMaxFrames = 300;
  // All frames of an animation together, in pixels (128 MB as RGBA8).
  static constexpr int64_t kMaxAnimationPixels = int64_t{32} * 1024 * 1024;

  static constexpr bool FitsCanvas(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
  }
  static constexpr bool FitsAnimation(int64_t width, int64_t height, int64_t frames) {
    return FitsCanvas(width, height) && frames <= kMaxFrames && width * height * frames <= kMaxAnimationPixels;
  }
};

}  // namespace engine
