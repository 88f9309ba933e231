#pragma once
// A robot racer. It rides the same chain of road pieces as the player at the
// run's speed, picks a lane row by row towards the notes ahead, crashes on
// obstacles and comes back two seconds later with three seconds of
// invincibility, sprints when it falls behind the player and eases off when
// it drives level with the player. It scores and collects nothing, and never
// touches the player's run: it only reads GameManager.
//
// Its random draws come from a generator of its own, seeded from its car and
// start distance, so a run with robots draws exactly the same numbers from the
// engine's shared generator as one without them (scenery, looks and rewards
// stay as they were), and a headless run stays repeatable.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/object/Component.h"
#include "engine/spline/VolumeFollower.h"
#include "level/CarControler.h"
#include "level/NoteTFData.h"

namespace tempodash {

class SceneObject;

class RobotControler : public engine::Component {
 public:
  // The lateral scale of the glide into a new piece.
  static constexpr float roadRealyWidth = 2.12f;
  // How far ahead (length units) a row must be for the robot to wander off its note's lane.
  static constexpr float lookAhead = 8.0f;

  engine::VolumeFollower* volumeController = nullptr;
  CarControler* carControler = nullptr;
  float startLength = 0.0f;
  int32_t startPath = 1;
  int32_t pathIndex = 0;
  int32_t noteIndex = 0;
  int32_t obstacleIndex = 0;
  int32_t detectDis = 8;
  std::vector<int32_t> obstaclePathes;
  std::vector<NoteTFData> curLineNotesList;
  bool isPursue = false;
  bool isResume = false;
  bool isFever = false;
  bool isDeath = false;
  bool isInvincible = false;
  bool isCheckNote = false;
  bool isCheckNoteEnd = true;
  bool isMoveing = false;
  float moveTimedt = 0.0f;
  float moveFromX = 0.0f;
  float moveToX = 0.0f;
  float moveSpeed = 1.0f;
  float gameSpeed = 0.0f;
  float alignTime = 0.0f;
  // Told when the robot crashes (true) and when it drives on again (false):
  // a battle marks its seat as down meanwhile.
  std::function<void(bool isDeath)> deathChanged;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void InitData();
  void GameStart();
  void CheckNotePath();
  void ReCheckaNoteIndex();
  void IntoFever(float sp, float time);
  void ExitFever();
  void IntoInvincible();
  void GameOver();
  void GameResume();
  void GameWin();
  void NoteTrigger(const SceneObject& note);

  // The player's fever: the robot drives at 0.7 of the run's speed while it runs.
  void OnPlayerFever(bool on);
  // Restarts the robot's own random sequence (the creator's seed is used otherwise).
  void Seed(uint64_t seed);
  // The robot's progress along the road, 0..1, measured as GameManager measures the player's.
  float Progress() const;

 private:
  void CheckPieceEnd();
  void SprintOrEaseOff();
  void Later(float seconds, std::function<void()> action);
  int RandomRange(int minInclusive, int maxExclusive);
  float RandomRange(float minInclusive, float maxInclusive);

  std::mt19937_64 random_{0};
  bool seeded_ = false;
};

}  // namespace tempodash
