#pragma once
// Plays a VideoClip onto an Image: the clip's time runs on the unscaled engine
// clock while playing (a paused run does not freeze an ad), stops at the
// clip's end, and the frame for the current time is decoded when it changes
// and shown through a sprite of the player's own. Only the frame on screen is
// kept in memory.
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "platform/VideoClip.h"

namespace engine {
class Image;
}

namespace tempodash {

class VideoPlayer : public engine::Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  const std::shared_ptr<VideoClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<VideoClip> clip);
  engine::Image* targetImage() const { return target_.Get(); }
  void SetTargetImage(engine::Image* image);

  void Play();
  void Pause();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip; setting it shows that moment's frame at once.
  double time() const { return time_; }
  void SetTime(double seconds);
  // 0 without a clip.
  double length() const { return clip_ ? clip_->length() : 0.0; }
  // The frame on screen (-1 before the first one is shown).
  int frame() const { return frame_; }
  // Lets go of the decoded frame; the next Play or SetTime decodes one again.
  void Release();
  // The name of the sprite the frames are shown through.
  const std::string& spriteName() const { return spriteName_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Present();

  std::shared_ptr<VideoClip> clip_;
  engine::Ref<engine::Image> target_;
  std::string spriteName_;
  double time_ = 0.0;
  bool playing_ = false;
  int frame_ = -1;
  bool warned_ = false;
};

}  // namespace tempodash
