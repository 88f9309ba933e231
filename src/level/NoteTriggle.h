#pragma once
// A sound on a track object's template: it plays when something enters the
// object's trigger.
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"

namespace tempodash {

class NoteTriggle : public engine::Component {
 public:
  engine::AudioSource* audioSource = nullptr;

  void OnTriggerEnter(engine::Collider&) override {
    if (audioSource) audioSource->Play();
  }
};

}  // namespace tempodash
