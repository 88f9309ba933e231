#pragma once
// Animated GIF decoding: every frame as a full-size RGBA8 picture (frames
// composed over the previous ones as the file's disposal rules say), each
// with its delay in seconds, plus the loop count of the file's NETSCAPE2.0
// extension (0 = forever; a file without one plays once) and the size. A file
// whose canvas or frame count is beyond PictureLimits gives no frames.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Material.h"

namespace engine {

struct GifFrame {
  std::shared_ptr<Texture> texture;
  float delay = 0.1f;
};

struct GifData {
  std::vector<GifFrame> frames;  // empty when the bytes are no GIF
  int loopCount = 1;
  int width = 0;
  int height = 0;
};

class GifDecoder {
 public:
  // Frames with a delay under this play at kDefaultDelay, as viewers do.
  static constexpr float kMinDelay = 0.02f;
  static constexpr float kDefaultDelay = 0.1f;

  static GifData Decode(const std::string& bytes);
  // Decodes and reports through `done` before returning (no frames on error).
  static void Decode(const std::string& bytes, const std::function<void(GifData)>& done) { done(Decode(bytes)); }
  // The NETSCAPE2.0 loop count; -1 when the file has none or is no GIF.
  static int ReadLoopCount(const std::string& bytes);

  // What the file's blocks say before any pixel is decoded.
  struct Layout {
    int width = 0;
    int height = 0;
    int frames = 0;  // picture descriptors up to the trailer or the first broken block
    int loopCount = -1;  // -1 without a NETSCAPE2.0 extension
    // Where a frame asks to be put back to the picture before it ("restore to
    // previous"): the offsets of those graphic control flags in the bytes.
    std::vector<size_t> restorePrevious;
  };
  // The layout, or none when the bytes do not start as a GIF.
  static std::optional<Layout> Scan(const std::string& bytes);
};

}  // namespace engine
