/*
 * Advances a clip's time and shows the matching frame through one named sprite. Play, SetTime and
 * Update all end in Present, which decodes only when the wanted index differs from frame_. Setting
 * frame_ to -1 therefore forces a fresh decode, as Release and SetClip do.
 */
#include "platform/VideoPlayer.h"

#include <atomic>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/util/Log.h"

namespace tempodash {

namespace {
// Numbers the players so that each has its own sprite name, starting at "VideoPlayer/1".
std::atomic<int> playerCount{0};
}

VideoPlayer::VideoPlayer() : spriteName_("VideoPlayer/" + std::to_string(++playerCount)) {}

VideoPlayer::~VideoPlayer() { engine::Sprites::Unregister(spriteName_); }

void VideoPlayer::OnDestroy() { engine::Sprites::Unregister(spriteName_); }

void VideoPlayer::Release() {
  engine::Sprites::Unregister(spriteName_);
  frame_ = -1;
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
  clip_ = std::move(clip);
  playing_ = false;
  time_ = 0.0;
  frame_ = -1;
  warned_ = false;
  engine::Sprites::Unregister(spriteName_);
}

void VideoPlayer::SetTargetImage(engine::Image* image) {
  target_ = image ? image->SelfRef<engine::Image>() : engine::Ref<engine::Image>();
  if (image) image->SetSprite(spriteName_);
}

void VideoPlayer::Play() {
  if (!clip_) return;
  // At the clip's end this stays false, so Play only shows the last frame; SetTime must rewind
  // first.
  playing_ = time_ < length();
  Present();
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::SetTime(double seconds) {
  const double end = length();
  time_ = seconds < 0.0 ? 0.0 : (seconds > end ? end : seconds);
  Present();
}

void VideoPlayer::Update() {
  if (!playing_ || !clip_) return;
  time_ += static_cast<double>(engine::Time::unscaledDeltaTime);
  if (time_ >= length()) {
    time_ = length();
    playing_ = false;
  }
  Present();
}

void VideoPlayer::Present() {
  if (!clip_) return;
  const int wanted = clip_->FrameAt(time_);
  // A 30 fps clip updated 60 times a second decodes on about every other update.
  if (wanted == frame_) return;
  engine::TexturePtr picture = clip_->DecodeFrame(wanted);
  if (!picture) {
    // A damaged frame keeps the last good one on screen; the clip plays on.
    if (!warned_) engine::Log::Warning("video frame \"" + clip_->FramePath(wanted) + "\" could not be read");
    // One warning per clip. frame_ is left unchanged, so the next Present tries again.
    warned_ = true;
    return;
  }
  frame_ = wanted;
  engine::Sprites::Register(engine::SpriteLoader::FromTexture(spriteName_, std::move(picture)));
  if (engine::Image* image = targetImage()) image->SetSprite(spriteName_);
}

}  // namespace tempodash
