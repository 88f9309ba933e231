#pragma once
// The fever's rush on screen: while the player's fever runs, the frame's
// edges blur towards its centre (the renderer's radial blur), fading in and
// out over a quarter of a second. It listens for the fever event and sets the
// engine's screen-effect switch; it reads and changes nothing of the run.
#include "engine/object/Component.h"

namespace tempodash {

class FeverBlur : public engine::Component {
 public:
  static constexpr float fadeTime = 0.25f;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  bool fever() const { return fever_; }

 private:
  bool fever_ = false;
};

}  // namespace tempodash
