#pragma once
// A gear that slides across the road once the run starts.
#include "level/NoteData.h"
#include "level/SceneObject.h"

namespace tempodash {

class Gear : public SceneObject {
 public:
  float moveDistance = 3.5f;
  bool IsGameStart = false;
  NoteData noteData;

  void InitObject(const NoteData& data) override {
    SceneObject::InitObject(data);
    noteData = data;
    IsGameStart = false;
  }

  void Awake() override;
  void Update() override;
  // Starts the slide across the road (run start).
  void StartMoving();
};

}  // namespace tempodash
