#pragma once
// A windmill whose rotor turns once the run starts, at its template speed
// times the record's speed factor (a factor of 0 keeps the template speed).
#include "level/SceneObject.h"

namespace tempodash {

class WindMill : public SceneObject {
 public:
  engine::GameObject* roll = nullptr;  // the rotor
  float rollSpeed = 2.0f;
  bool IsGameStart = false;

  void InitObject(const NoteData& data) override {
    SceneObject::InitObject(data);
    IsGameStart = false;
    rollSpeed *= data.MoveSpeed == 0.0f ? 1.0f : data.MoveSpeed;
  }

  void Awake() override;
  void Update() override;

 private:
  void Turn(float degrees);
};

}  // namespace tempodash
