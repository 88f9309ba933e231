#pragma once
// The headless back end: no sound, but every playing voice's time advances
// with the engine clock, stops at the clip's end (back to 0, as a finished
// source does) or wraps when looping; a voice played at a rate advances by
// that share of the engine's unscaled time. Runs of the game are therefore timed by
// this clock exactly as the desktop game is timed by its device.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  std::unique_ptr<AudioVoice> CreateVoice() override;
  void Advance(float dt) override;

 private:
  friend class SilentVoice;
  std::vector<class SilentVoice*> voices_;
};

}  // namespace engine
