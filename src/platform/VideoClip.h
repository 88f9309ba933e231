#pragma once
// A promotional video on the device: a numbered sequence of PNG frames in one
// resources folder with a small description next to them ("clip.json":
// frames per second, frame count, frame size, the frames' name prefix). The
// clip only knows where its frames are; a frame is read and decoded when it is
// asked for, so a clip of any length costs the memory of the frames in use.
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Material.h"

namespace tempodash {

class VideoClip {
 public:
  static constexpr int kMaxFrames = 100000;
  static constexpr float kMaxFps = 120.0f;

  // The clip in the resources folder `folder` ("Ads/Orbline"); null (and one
  // error line) when its description is missing or out of range.
  static std::shared_ptr<VideoClip> Load(const std::string& folder);
  // A clip from a description's text, or nothing with `error` set.
  static std::shared_ptr<VideoClip> FromDescription(const std::string& folder, const std::string& text,
                                                    std::string* error);

  const std::string& folder() const { return folder_; }
  float fps() const { return fps_; }
  int frameCount() const { return frameCount_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Seconds from the first frame's start to the last frame's end.
  double length() const { return static_cast<double>(frameCount_) / static_cast<double>(fps_); }
  // The frame shown at `seconds` (clamped to the clip).
  int FrameAt(double seconds) const;
  // The resource path of frame `index` ("Ads/Orbline/frame_007").
  std::string FramePath(int index) const;
  // Reads and decodes one frame; null when it is missing or damaged.
  engine::TexturePtr DecodeFrame(int index) const;

 private:
  std::string folder_;
  std::string prefix_ = "frame_";
  float fps_ = 0.0f;
  int frameCount_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tempodash
