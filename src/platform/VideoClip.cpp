/*
 * Turns a clip's JSON description into a VideoClip and maps playing time to frame numbers, paths
 * and decoded textures. Load reads the text and logs the reason when it is refused;
 * FromDescription does the checking and hands out a clip only after every check has passed.
 * Playback then goes from FrameAt to DecodeFrame, which reads the file anew on each call and keeps
 * nothing.
 */
#include "platform/VideoClip.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/util/Log.h"

namespace tempodash {

namespace {
// The prefix becomes part of a resource path, so slashes and dots are refused: the frames cannot
// be looked up outside the clip's folder.
bool PlainPrefix(const std::string& p) {
  if (p.empty() || p.size() > 32) return false;
  for (char c : p)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}
}  // namespace

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& folder) {
  std::optional<std::string> text = engine::Resources::LoadText(folder + "/clip");
  std::string error = "no clip description";
  std::shared_ptr<VideoClip> clip = text ? FromDescription(folder, *text, &error) : nullptr;
  if (!clip) engine::Log::Error("video clip \"" + folder + "\": " + error);
  return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromDescription(const std::string& folder, const std::string& text,
                                                      std::string* error) {
  auto fail = [error](const std::string& why) -> std::shared_ptr<VideoClip> {
    if (error) *error = why;
    return nullptr;
  };
  // With exceptions switched off, bad JSON gives a discarded value, which is not an object and so
  // fails the next test.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return fail("the description is not a JSON object");
  auto clip = std::make_shared<VideoClip>();
  clip->folder_ = folder;
  const auto fps = j.find("fps");
  const auto frames = j.find("frameCount");
  const auto width = j.find("width");
  const auto height = j.find("height");
  if (fps == j.end() || !fps->is_number() || frames == j.end() || !frames->is_number_integer() || width == j.end() ||
      !width->is_number_integer() || height == j.end() || !height->is_number_integer())
    return fail("fps, frameCount, width and height are required numbers");
  const double f = fps->get<double>();
  if (!(f > 0.0 && f <= kMaxFps)) return fail("fps out of range");
  // Read as long long so that the range check comes before the narrowing to int; 4294967297 would
  // otherwise turn into 1.
  const long long n = frames->get<long long>();
  if (n < 1 || n > kMaxFrames) return fail("frameCount out of range");
  const long long w = width->get<long long>(), h = height->get<long long>();
  if (w < 1 || h < 1 || w > 4096 || h > 4096) return fail("frame size out of range");
  if (auto p = j.find("prefix"); p != j.end()) {
    if (!p->is_string() || !PlainPrefix(p->get<std::string>())) return fail("the frame prefix must be a plain name");
    clip->prefix_ = p->get<std::string>();
  }
  clip->fps_ = static_cast<float>(f);
  clip->frameCount_ = static_cast<int>(n);
  clip->width_ = static_cast<int>(w);
  clip->height_ = static_cast<int>(h);
  return clip;
}

int VideoClip::FrameAt(double seconds) const {
  if (!(seconds > 0.0)) return 0;
  // The small addition absorbs rounding: at 100 fps, 0.29 s multiplies to just under 29 and would
  // floor to frame 28.
  const double index = std::floor(seconds * static_cast<double>(fps_) + 1e-6);
  return index >= frameCount_ ? frameCount_ - 1 : static_cast<int>(index);
}

std::string VideoClip::FramePath(int index) const {
  char number[16];
  // Pads to at least three digits: 7 gives "007", 1000 stays "1000".
  std::snprintf(number, sizeof number, "%03d", index);
  return folder_ + "/" + prefix_ + number;
}

engine::TexturePtr VideoClip::DecodeFrame(int index) const {
  if (index < 0 || index >= frameCount_) return nullptr;
  std::optional<std::string> bytes = engine::Resources::LoadText(FramePath(index));
  if (!bytes) return nullptr;
  return engine::SpriteLoader::Decode(*bytes);
}

}  // namespace tempodash
