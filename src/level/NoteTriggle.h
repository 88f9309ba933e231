#pragma once
// A sound on a track object's template: it plays when the player's car enters
// the object's trigger (a robot racer's touch stays silent).
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "level/RobotTrigger.h"

namespace tempodash {

class NoteTriggle : public engine::Component {
 public:
  engine::AudioSource* audioSource = nullptr;

  void OnTriggerEnter(engine::Collider& other) override {
    if (other.gameObject()->GetComponent<RobotTrigger>()) return;
    if (audioSource) audioSource->Play();
  }
};

}  // namespace tempodash
