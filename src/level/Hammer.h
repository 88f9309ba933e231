#pragma once
// A hammer that swings over the road once the run starts, at its template
// speed times the record's speed factor (a factor of 0 keeps the template speed).
#include "level/SceneObject.h"

namespace tempodash {

class Hammer : public SceneObject {
 public:
  engine::GameObject* roll = nullptr;  // the swinging part
  float rollSpeed = 5.0f;
  bool stop = false;
  bool IsGameStart = false;

  void InitObject(const NoteData& data) override {
    SceneObject::InitObject(data);
    IsGameStart = false;
    rollSpeed *= data.MoveSpeed == 0.0f ? 1.0f : data.MoveSpeed;
  }
  void StopRota() { stop = true; }

  void Awake() override;
  void Update() override;

 private:
  void Swing(float degrees);
};

}  // namespace tempodash
