#pragma once
// Base of every touchable track object: notes, stars, coins and obstacles.
// The track builder initialises it from its level record; how each kind reacts
// to the car belongs to the run and is added by the subclasses there.
#include <cstdint>

#include "engine/object/Component.h"
#include "level/NoteData.h"

namespace engine {
class GameObject;
}

namespace tempodash {

class SceneObject : public engine::Component {
 public:
  bool IsInit = false;
  engine::GameObject* objRender = nullptr;  // the visible part, a child object
  int32_t Type = 0;
  // Song seconds of motion a moving obstacle has behind it when the run
  // starts: a run started into its song (practice) finds it where the whole
  // run would.
  float headStart = 0.0f;
  // How many frames of the current pace `headStart` is (the moving obstacles step per frame).
  static float HeadStartFrames(float seconds);

  virtual void InitObject(const NoteData& data) {
    IsInit = true;
    Type = data.Type;
  }
  // The object's own reaction to the car's touch; the run judges the touch after it.
  virtual void Trigger() {}
};

}  // namespace tempodash
