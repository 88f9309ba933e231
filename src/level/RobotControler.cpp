/*
 * Drives a robot car along the player's list of road pieces with a follower that rides one piece
 * at a time. FixedUpdate takes it from piece to piece, reads the row of notes ahead to choose a
 * lane, then sets its pace against the player's; Update carries out the sideways move that choice
 * started. The state flags are shared between these steps and the delayed actions that end a
 * sprint, a crash or a spell of invincibility. Follower positions are fractions of the current
 * piece, so they are multiplied by its length before being compared with distances.
 */
#include "level/RobotControler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/GameManager.h"
#include "level/NoteType.h"
#include "level/RoadCreator.h"
#include "level/SceneObject.h"
#include "level/TerrainType.h"
#include "ui/DelayToInvoke.h"

namespace tempodash {

namespace {
bool Catchable(int type) {
  return type == static_cast<int>(NoteType::Normal) || type == static_cast<int>(NoteType::Star);
}

bool Deadly(int type) {
  switch (static_cast<NoteType>(type)) {
    case NoteType::Boom:
    case NoteType::Obstacle:
    case NoteType::Bucket:
    case NoteType::Gear:
    case NoteType::Hammer:
    case NoteType::WindMill: return true;
    default: return false;
  }
}

float PieceLength(const RoadCreator* piece) { return piece && piece->spline ? piece->spline->Length() : 0.0f; }

// The landing wobble draws from the engine's generator; a robot's landing
// must leave that sequence exactly as the player's run would find it.
class SharedRandomGuard {
 public:
  SharedRandomGuard() : saved_(engine::Random::Generator()) {}
  ~SharedRandomGuard() { engine::Random::Generator() = saved_; }
  SharedRandomGuard(const SharedRandomGuard&) = delete;
  SharedRandomGuard& operator=(const SharedRandomGuard&) = delete;

 private:
  std::mt19937_64 saved_;
};
}  // namespace

void RobotControler::Seed(uint64_t seed) {
  random_.seed(seed);
  seeded_ = true;
}

// The upper bound is left out, so RandomRange(4, 6) gives 4 or 5. An empty range returns the lower
// bound without using up a draw.
int RobotControler::RandomRange(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

float RobotControler::RandomRange(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Both ends included: scale a draw from the generator's whole closed range.
  const double u = static_cast<double>(random_() - std::mt19937_64::min()) /
                   static_cast<double>(std::mt19937_64::max() - std::mt19937_64::min());
  return minInclusive + static_cast<float>(u) * (maxInclusive - minInclusive);
}

void RobotControler::Later(float seconds, std::function<void()> action) {
  StartCoroutine(DelayToInvoke::DelayToInvokeDo(std::move(action), seconds));
}

void RobotControler::Start() {
  InitData();
  EventManager<GameSceneEvent>::AddListener(GameSceneEvent::GameStart, this,
                                            [this](engine::Component*) { Later(1.5f, [this] { GameStart(); }); });
  EventManager<GameSceneEvent, bool>::AddListener(GameSceneEvent::Fever, this,
                                                  [this](engine::Component*, const bool& on) { OnPlayerFever(on); });
  // The robots arrive a moment after the set-up: a first drag quicker than
  // that must not leave them parked for the whole run.
  GameManager* game = GameManager::Instance();
  if (game && game->gameState != GameManager::GameState::Stop) Later(1.5f, [this] { GameStart(); });
}

void RobotControler::InitData() {
  if (!seeded_) {
    // Repeatable per robot: two robots of one run never share a sequence.
    const uint64_t car = carControler ? static_cast<uint64_t>(carControler->CarID) : 0u;
    // The car id goes in the upper half and the start distance, in sixteenths of a unit, in the
    // lower: a start of 10 gives 160. Robots with the same car need starts that round to different
    // sixteenths.
    Seed(0x9E3779B97F4A7C15ull ^ (car << 32) ^ static_cast<uint64_t>(std::lround(startLength * 16.0f)));
  }
  GameManager* game = GameManager::Instance();
  if (!game || !volumeController) return;
  // Kept as the base for later speed changes, so fever, sprints and easing off scale the run's
  // speed and not each other's result.
  gameSpeed = game->GameSpeed;
  volumeController->Speed = gameSpeed;
  if (pathIndex < 0 || static_cast<size_t>(pathIndex) >= game->PathList.size()) return;
  RoadCreator& piece = *game->PathList[static_cast<size_t>(pathIndex)];
  volumeController->SetVolume(piece.cgdata);
  const float length = PieceLength(&piece);
  volumeController->SetPosition(length > 0.0f ? startLength / length : 0.0f);
  volumeController->CrossFrom = piece.CrossRangeMin;
  volumeController->CrossTo = piece.CrossRangeMax;
  const int d = RandomRange(0, 5);
  volumeController->SetCrossRelativePosition((volumeController->CrossTo - volumeController->CrossFrom) *
                                             static_cast<float>(d - 3) * 0.25f);
}

void RobotControler::GameStart() {
  ReCheckaNoteIndex();
  if (volumeController) volumeController->Play();
  if (carControler) carControler->StartAnimation();
}

// Finds the first listed note on the current piece that lies strictly ahead of the robot. If there
// is none, noteIndex stays as it was.
void RobotControler::ReCheckaNoteIndex() {
  GameManager* game = GameManager::Instance();
  if (!game || !volumeController || static_cast<size_t>(pathIndex) >= game->PathList.size()) return;
  const engine::Spline* spline = game->PathList[static_cast<size_t>(pathIndex)]->spline;
  if (!spline) return;
  const float r = volumeController->Position() * spline->Length();
  const auto& notes = game->NoteTFDataList;
  for (size_t i = 0; i < notes.size(); ++i) {
    if (notes[i].pathIndex != pathIndex || spline->TFToDistance(notes[i].tf) <= r) continue;
    noteIndex = static_cast<int32_t>(i);
    return;
  }
}

void RobotControler::OnPlayerFever(bool on) {
  if (volumeController) volumeController->Speed = on ? gameSpeed * 0.7f : gameSpeed;
}

// The piece change comes first, so the other two steps work with the piece the robot is now on. A
// glide or a crash halts the follower, and both steps wait until it plays again.
void RobotControler::FixedUpdate() {
  if (!volumeController) return;
  CheckPieceEnd();
  if (!volumeController->IsPlaying()) return;
  CheckNotePath();
  SprintOrEaseOff();
}

void RobotControler::CheckPieceEnd() {
  GameManager* game = GameManager::Instance();
  if (!game || !volumeController->Volume() || volumeController->Position() < 1.0f) return;
  const int count = static_cast<int>(game->PathList.size());
  if (pathIndex >= count) return;
  ++pathIndex;
  if (pathIndex >= count) {
    GameWin();
    return;
  }
  RoadCreator& next = *game->PathList[static_cast<size_t>(pathIndex)];
  const int previousType = game->PathList[static_cast<size_t>(pathIndex - 1)]->terrainType;
  engine::Transform& follower = volumeController->transform();
  // Taken before the follower is put on the next piece and restored below, so that the glide
  // starts where the car was.
  const glm::vec3 followerPos = follower.localPosition();
  const glm::quat followerRot = follower.rotation();
  const float offset = volumeController->CrossRelativePosition();
  const float oldWidth = volumeController->CrossTo - volumeController->CrossFrom;
  // The sideways offset is carried over as a share of the width: 0.25 on a width of 1 becomes
  // 0.125 on a width of 0.5.
  const float share = oldWidth != 0.0f ? offset / oldWidth : 0.0f;

  volumeController->Stop();
  volumeController->SetVolume(next.cgdata);
  volumeController->SetPosition(0.0f);
  volumeController->CrossFrom = next.CrossRangeMin;
  volumeController->CrossTo = next.CrossRangeMax;
  volumeController->SetCrossRelativePosition(share * (next.CrossRangeMax - next.CrossRangeMin));
  engine::Log::Debug("robot pathIndex: " + std::to_string(pathIndex));

  const auto type = static_cast<TerrainType>(next.terrainType);
  if (pathIndex == count - 1 || type == TerrainType::JUMP) {
    volumeController->Play();
    return;
  }
  if (previousType == static_cast<int>(TerrainType::JUMP)) {
    volumeController->Play();
    if (carControler) {
      // Has to stand before FallAction in the same block: the generator is put back when the block
      // ends.
      SharedRandomGuard keep;
      carControler->FallAction();
    }
    return;
  }

  // Glide over the first units of the new piece, as the player's car drops
  // between open road and pipes.
  glm::vec3 target(0.0f);
  const float x = share * roadRealyWidth;
  const bool hasPoints = next.spline && next.spline->ControlPointCount() > 0;
  const glm::vec3 p = hasPoints ? next.spline->ControlPoint(0).localPosition() : glm::vec3(0.0f);
  if (type == TerrainType::PIE || type == TerrainType::TRIPIE || type == TerrainType::SQPIE)
    target = {p.x + x, p.y - next.pieRadius, p.z + lookAhead};
  else if (type == TerrainType::LINE) target = {p.x + x, p.y, p.z + lookAhead};
  // Without control points there is no target, and a speed of 0 would be a divisor below, so the
  // robot drives on from the start of the piece.
  if (!hasPoints || volumeController->Speed <= 0.0f) {
    volumeController->Play();
    return;
  }
  const float length = next.spline->Length();
  // The nearest spline point to the target gives both where to resume and how long the glide
  // lasts: distance 8 on a piece 40 long at speed 16 means position 0.2 after 0.5 seconds.
  const float tf = next.spline->GetNearestPointTF(target);
  const float distance = next.spline->TFToDistance(tf);
  const float position = length > 0.0f ? distance / length : 0.0f;
  const float duration = distance / volumeController->Speed;

  follower.SetLocalPosition(followerPos);
  follower.SetRotation(followerRot);
  engine::Tweens::Kill(&follower);
  engine::Tweens::Kill(this);
  // Tied to the robot, not to its transform: the car's steering turns that
  // transform and cancels its tweens, which must not strand the glide.
  engine::Transform* moved = &follower;
  engine::Tweens::To<glm::vec3>([moved] { return moved->localPosition(); },
                                [moved](const glm::vec3& v) { moved->SetLocalPosition(v); }, target, duration)
      .SetTarget(static_cast<const engine::Object*>(this))
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::MakeRef(this), position] {
        RobotControler* robot = self.Get();
        // The robot may be gone when the glide ends, and a follower without a volume has already
        // finished the road.
        if (!robot || !robot->volumeController || robot->volumeController->Volume() == nullptr) return;
        robot->volumeController->SetPosition(position);
        // A robot that crashed in mid-glide is not started here; GameResume does that.
        if (!robot->isDeath) robot->volumeController->Play();
      });
}

void RobotControler::SprintOrEaseOff() {
  GameManager* game = GameManager::Instance();
  if (!game || !game->volumeController) return;
  const int segments = static_cast<int>(game->PathList.size());
  const float player = game->volumeController->Position();
  const float own = volumeController->Position();
  // On the same piece the lead must exceed a fresh draw of 0.04 to 0.1 at each step, so a lead of
  // 0.08 counts only when the draw is lower. No draw is made when the player is a piece ahead.
  const bool behind =
      game->PathIndex > pathIndex || (game->PathIndex == pathIndex && player - own > RandomRange(0.04f, 0.1f));
  if (behind) {
    if (game->PathIndex >= segments - 2 || isFever || isDeath || game->IsFever) return;
    isPursue = true;
    // Lets the sprint run through obstacles; isPursue tells the timer in IntoInvincible not to end
    // this protection.
    isInvincible = true;
    engine::Log::Debug("robot falls behind and sprints");
    // Drawn into a variable first: C++ leaves the order of argument evaluation open, so two draws
    // inside one call could swap and break the repeatable sequence.
    const float sp = RandomRange(1.2f, 1.6f);
    IntoFever(sp, RandomRange(2.0f, 7.0f));
    return;
  }
  // Sprint protection ends once the robot no longer counts as behind, even if the sprint is still
  // running; protection after a crash is left to its own timer.
  if (isInvincible && !isResume) isInvincible = false;
  const float length = volumeController->Volume() ? volumeController->Volume()->Length() : 0.0f;
  if (game->PathIndex != pathIndex || isFever || isDeath || game->IsFever) return;
  if (std::fabs(player - own) * length > 3.0f) return;
  alignTime += engine::Time::deltaTime;
  if (alignTime <= 0.5f) return;
  alignTime = 0.0f;
  engine::Log::Debug("robot level with the player eases off");
  const float sp = RandomRange(0.5f, 0.6f);
  // A factor below 1 turns IntoFever into a slow-down, and isFever blocks a sprint or another
  // slow-down until the timer clears it.
  IntoFever(sp, RandomRange(1.0f, 1.5f));
}

// Handles one row at a time: gather its notes, choose a lane, move on once the row is behind.
// During the approach noteIndex rests on the row's last note.
void RobotControler::CheckNotePath() {
  GameManager* game = GameManager::Instance();
  if (!game || isDeath) return;
  const auto& notes = game->NoteTFDataList;
  if (noteIndex < 0 || static_cast<size_t>(noteIndex) >= notes.size()) return;
  if (!isCheckNote) {
    const auto i = static_cast<size_t>(noteIndex);
    // Notes with exactly equal tf form a row, and each step collects one: a row of three returns
    // twice and goes on at the third step.
    if (i + 1 < notes.size() && notes[i + 1].tf == notes[i].tf) {
      curLineNotesList.push_back(notes[i]);
      ++noteIndex;
      return;
    }
    isCheckNote = true;
    curLineNotesList.push_back(notes[i]);
  }
  if (static_cast<size_t>(pathIndex) >= game->PathList.size()) return;
  const engine::Spline* spline = game->PathList[static_cast<size_t>(pathIndex)]->spline;
  if (!spline) return;
  const NoteTFData& entry = notes[static_cast<size_t>(noteIndex)];
  const float a = spline->TFToDistance(entry.tf);
  const float r = volumeController->Position() * spline->Length();

  // Update raises this flag again when a move ends, so the robot may choose anew for the same row
  // while it is still ahead.
  if (isCheckNote && isCheckNoteEnd) {
    isCheckNoteEnd = false;
    const int last = curLineNotesList.back().noteData.Path;
    const bool lastRight = last == 4 || last == 5;
    auto first = std::find_if(curLineNotesList.begin(), curLineNotesList.end(),
                              [](const NoteTFData& n) { return Catchable(n.noteData.Type); });
    int lane = 3;
    if (first != curLineNotesList.end()) {
      const int l = first->noteData.Path;
      lane = l;
      // Far from the row the lane may stray: a note in lane 2, with the row's last note not in
      // lane 4 or 5, gives u = 4, so lane 2 or 3. Nearer, the robot keeps to the note's own lane.
      if (a - r > lookAhead) {
        const int u = lastRight ? 6 : 6 - l;
        if (u > l) lane = RandomRange(l, u);
      }
    } else {
      // With nothing to catch, the robot heads away from the row's last note.
      lane = lastRight ? RandomRange(1, 3) : RandomRange(4, 6);
    }
    const float from = volumeController->CrossFrom, to = volumeController->CrossTo;
    moveFromX = volumeController->CrossRelativePosition();
    const float j = RandomRange(-1.0f, 1.0f);
    // Lane 3 is the middle and lanes lie a quarter of the width apart: on -0.5..0.5, lane 4 gives
    // 0.25, shifted by up to 0.1 either way.
    moveToX = std::clamp((to - from) * static_cast<float>(lane - 3) * 0.25f + (to / 5.0f) * j, std::min(from, to),
                         std::max(from, to));
    // A smaller shift is not started; the flag then stays down and the choice holds until the row
    // is passed.
    if (std::fabs(moveToX - moveFromX) > 0.008f) {
      isMoveing = true;
      moveTimedt = 0.0f;
      // Update uses this as the duration of the move in seconds, not as a speed.
      moveSpeed = RandomRange(0.2f, 0.5f);
    }
  }

  // A row left on a piece the robot has already driven off counts as passed:
  // otherwise it would hold the robot's eyes for the rest of the road.
  const bool passed = (entry.pathIndex == pathIndex && r - a > 0.0f) || entry.pathIndex < pathIndex;
  if (passed) {
    isCheckNote = false;
    isCheckNoteEnd = true;
    curLineNotesList.clear();
    ++noteIndex;
  }
}

void RobotControler::Update() {
  if (!isMoveing || !volumeController) return;
  if (carControler) carControler->Rotate(moveToX - moveFromX);
  moveTimedt += engine::Time::deltaTime;
  const float k = moveSpeed > 0.0f ? std::clamp(moveTimedt / moveSpeed, 0.0f, 1.0f) : 1.0f;
  volumeController->SetCrossRelativePosition(moveFromX + (moveToX - moveFromX) * k);
  if (moveTimedt > moveSpeed) {
    moveTimedt = 0.0f;
    isMoveing = false;
    if (carControler) carControler->RotateEnd();
    isCheckNoteEnd = true;
  }
}

void RobotControler::IntoFever(float sp, float time) {
  isFever = true;
  if (volumeController) volumeController->Speed = gameSpeed * sp;
  if (carControler) carControler->PlayFeverEffect();
  Later(time, [this] { ExitFever(); });
}

// Reached from the timer and from a crash. isInvincible is left alone: SprintOrEaseOff or the
// timer after a resume clears it.
void RobotControler::ExitFever() {
  isPursue = false;
  isFever = false;
  if (carControler) carControler->StopFeverEffect();
  if (volumeController) volumeController->Speed = gameSpeed;
}

void RobotControler::NoteTrigger(const SceneObject& note) {
  // Notes to catch end here too, as a robot collects nothing, and isDeath keeps a second hit from
  // queuing another resume.
  if (!Deadly(note.Type) || isInvincible || isDeath) return;
  if (carControler) {
    if (note.Type == static_cast<int>(NoteType::Obstacle) || note.Type == static_cast<int>(NoteType::Bucket))
      carControler->PlayBoomParticle();
    carControler->PlayHitEffect(note.Type);
  }
  ExitFever();
  GameOver();
}

void RobotControler::GameOver() {
  engine::Log::Debug("robot crashed");
  isDeath = true;
  if (deathChanged) deathChanged(true);
  if (volumeController) volumeController->Pause();
  Later(2.0f, [this] { GameResume(); });
}

void RobotControler::GameResume() {
  if (carControler) carControler->PlayStayAction();
  if (isFever) {
    ExitFever();
    if (volumeController) volumeController->Speed = gameSpeed;
  }
  GameManager* game = GameManager::Instance();
  if (volumeController) {
    if (game && static_cast<size_t>(pathIndex) < game->PathList.size()) {
      const float position = volumeController->Position();
      volumeController->SetVolume(game->PathList[static_cast<size_t>(pathIndex)]->cgdata);
      // Steps back a little, 0.6 units on a piece of 50, but not past the piece's start.
      volumeController->SetPosition(std::max(0.0f, position - 0.012f));
    }
    volumeController->SetCrossRelativePosition(0.0f);
    volumeController->Play();
  }
  // Must follow the step back, since the search for the next note starts from the new position.
  ReCheckaNoteIndex();
  IntoInvincible();
}

void RobotControler::IntoInvincible() {
  // While this is set, SprintOrEaseOff does not end the protection early.
  isResume = true;
  isInvincible = true;
  isDeath = false;
  if (deathChanged) deathChanged(false);
  if (carControler) carControler->SetInvincible(true);
  Later(3.0f, [this] {
    if (carControler) carControler->SetInvincible(false);
    if (!isPursue) isInvincible = false;
    isResume = false;
  });
}

void RobotControler::GameWin() {
  engine::Log::Debug("robot reached the finish");
  if (volumeController) {
    volumeController->Stop();
    // Without a volume CheckPieceEnd returns at once, so the win is not repeated.
    volumeController->SetVolume(nullptr);
    engine::Tweens::Kill(&volumeController->transform());
  }
  engine::Tweens::Kill(this);
  if (carControler) carControler->PlayWinAction();
}

// With pieces of 40 and 60 before the finishing stretch, a robot halfway along the second is at
// (40 + 30) / 100 = 0.7.
float RobotControler::Progress() const {
  GameManager* game = GameManager::Instance();
  if (!game || game->PathList.empty()) return 0.0f;
  const size_t pieces = game->PathList.size() - 1;  // the finishing stretch does not count
  if (pathIndex < 0 || static_cast<size_t>(pathIndex) >= pieces) return 1.0f;
  float before = 0.0f, total = 0.0f;
  for (size_t i = 0; i < pieces; ++i) {
    const float len = PieceLength(game->PathList[i]);
    if (i < static_cast<size_t>(pathIndex)) before += len;
    total += len;
  }
  if (total <= 0.0f) return 0.0f;
  const float position = volumeController ? volumeController->Position() : 0.0f;
  return (before + PieceLength(game->PathList[static_cast<size_t>(pathIndex)]) * position) / total;
}

}  // namespace tempodash
