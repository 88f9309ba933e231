#pragma once
// The engine's audio: the back end every AudioSource plays through, advanced
// once per frame. The silent back end is the default; the desktop front end
// installs the device back end before any source is created.
#include <memory>

#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  static AudioSystem& Get();

  AudioBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
  void LateFrame() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
