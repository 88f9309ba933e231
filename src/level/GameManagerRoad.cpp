// GameManager on the road: starting the car's and the camera's followers,
// the car's progress, and the hand-over from one road piece to the next that
// the fixed step does when the car reaches a piece's end.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/ParticleWorld.h"
#include "engine/object/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Log.h"
#include "level/CameraControler.h"
#include "level/CarControler.h"
#include "level/GameManager.h"
#include "level/RoadCreator.h"
#include "level/TerrainType.h"
#include "level/TrackBuilder.h"
#include "ui/AudioManager.h"

namespace tempodash {

namespace {
// A missing piece or one without a spline counts as length 0, so callers test the length before
// they divide by it.
float PieceLength(const RoadCreator* piece) { return piece && piece->spline ? piece->spline->Length() : 0.0f; }
}  // namespace

// Puts the run into play, places the followers and then starts the music at the song time
// PlaceOnRoad reports, so that car and music begin at the same spot. Without a road or a follower
// the state still changes to Play, but nothing is placed or started.
void GameManager::GameStart() {
  if (btnPause) btnPause->SetInteractable(true);
  IsPlay = true;
  gameState = GameState::Play;
  // A run left while paused must not leave the next one's effects frozen.
  if (auto* particles = engine::ParticleWorld::Get()) particles->SetPaused(false);
  if (PathList.empty() || !volumeController) return;
  const double start = PlaceOnRoad(practice.on ? Practice::RunStart(practice.from) : 0.0);
  if (music) {
    music->Stop();
    music->SetTime(static_cast<float>(start));
    // The clock takes the same rounded value as the music, so the two start out equal.
    timeCount = static_cast<float>(start);
    music->Play();
  }
}

// Needs a non-empty PathList and a volumeController, which GameStart checks. With a speed of 10
// and pieces of 30, 50 and 40 before the finishing stretch, 5 s is 50 units: the first piece uses
// 30, the remaining 20 give position 0.4 on the second, and the result is (30 + 20) / 10 = 5 s.
double GameManager::PlaceOnRoad(double seconds) {
  // The road is driven at GameSpeed from the song's start: the spot of a song
  // time is that far along the pieces (never on the finishing stretch).
  PathIndex = 0;
  double into = 0.0;
  if (seconds > 0.0 && GameSpeed > 0.0f && PathList.size() > 1) {
    double left = seconds * GameSpeed;
    // The + 2 stops the walk at the last piece before the finishing stretch, however late the time
    // is.
    while (static_cast<size_t>(PathIndex) + 2 < PathList.size() &&
           left >= PieceLength(PathList[static_cast<size_t>(PathIndex)])) {
      left -= PieceLength(PathList[static_cast<size_t>(PathIndex)]);
      ++PathIndex;
    }
    // A time past the road's end is held at the end of that piece: in the example above, 20 s is
    // placed at 120 units and returned as 12 s.
    into = std::min<double>(left, PieceLength(PathList[static_cast<size_t>(PathIndex)]));
  }
  RoadCreator& first = *PathList[static_cast<size_t>(PathIndex)];
  const float length = PieceLength(&first);
  volumeController->Speed = GameSpeed;
  volumeController->SetVolume(first.cgdata);
  volumeController->SetPosition(length > 0.0f ? static_cast<float>(into / length) : 0.0f);
  volumeController->CrossFrom = first.CrossRangeMin;
  volumeController->CrossTo = first.CrossRangeMax;
  volumeController->SetCrossRelativePosition(0.0f);
  volumeController->Play();
  if (cameraControler && cameraControler->splineController) {
    engine::SplineFollower& camera = *cameraControler->splineController;
    camera.Speed = GameSpeed;
    camera.SetSpline(first.spline);
    // The camera's spline is positioned by TF, while the car's follower takes a share of the
    // length, so the distance is converted for the camera.
    camera.SetPosition(first.spline ? first.spline->DistanceToTF(static_cast<float>(into)) : 0.0f);
    // A start on a later piece has had no hand-over to set the camera for that kind of road, so it
    // is set here with a duration of 0.
    if (PathIndex > 0) cameraControler->SetCameraPosByType(first.terrainType, 0.0f, first.pieRadius);
    cameraControler->Play();
  }
  if (!(GameSpeed > 0.0f)) return 0.0;
  double before = 0.0;
  for (int i = 0; i < PathIndex; ++i) before += PieceLength(PathList[static_cast<size_t>(i)]);
  // Reads the position back from the follower, so the time returned belongs to the spot really
  // taken and not to the one asked for.
  return (before + volumeController->Position() * length) / GameSpeed;
}

void GameManager::PlayAtRate(bool on) {
  // Runs at the normal rate leave the global time scale untouched, in both directions.
  if (!practice.on || practice.rate == 1.0f) return;
  engine::Time::timeScale = on ? practice.rate : 1.0f;
  // Only switching on sets the music's rate; switching off restores the game clock alone.
  if (on && music) music->SetRate(practice.rate);
}

// The scan stops at the first note that is not before the section, so it relies on NoteDataList
// being in time order. With a section from 12 s and notes at 11000, 11900 and 12000 ms,
// triggerIndex becomes 2.
void GameManager::ClearBeforeSection() {
  const double fromMs = practice.from * 1000.0;
  track_->ClearBefore(fromMs, static_cast<float>(Practice::RunStart(practice.from)));
  triggerIndex = 0;
  while (static_cast<size_t>(triggerIndex) < NoteDataList.size() &&
         NoteDataList[static_cast<size_t>(triggerIndex)].Time < fromMs)
    ++triggerIndex;
}

// With pieces of 30 and 50 before the finishing stretch, position 0.4 on the second gives (30 +
// 20) / 80 = 0.625.
float GameManager::GetVolumeControllerPosition() const {
  if (PathList.empty()) return 0.0f;
  const size_t pieces = PathList.size() - 1;  // the finishing stretch does not count
  if (static_cast<size_t>(PathIndex) >= pieces) return 1.0f;
  // The road is built once: where each piece starts is summed once, in
  // double (a long road's length in float loses the car's last metres).
  if (pieceStarts_.size() != PathList.size()) {
    // The sums are made again only when the number of pieces differs from the last time; the entry
    // at index pieces ends up as the whole driven length.
    pieceStarts_.assign(PathList.size(), 0.0);
    for (size_t i = 0; i < pieces; ++i) pieceStarts_[i + 1] = pieceStarts_[i] + PieceLength(PathList[i]);
  }
  const double total = pieceStarts_[pieces];
  if (total <= 0.0) return 0.0f;
  const double position = volumeController ? volumeController->Position() : 0.0;
  const double before = pieceStarts_[static_cast<size_t>(PathIndex)];
  return static_cast<float>((before + PieceLength(PathList[static_cast<size_t>(PathIndex)]) * position) / total);
}

void GameManager::FixedUpdate() { CheckPieceEnd(); }

void GameManager::CheckPieceEnd() {
  if (!volumeController || !volumeController->Volume() || volumeController->Position() < 1.0f) return;
  const int count = static_cast<int>(PathList.size());
  // After the win PathIndex equals count, so later steps stop here and GameWin is not called again
  // from this check.
  if (PathIndex >= count) return;
  ++PathIndex;
  // With three pieces, index 2 starts the fade and still hands over to the finishing stretch;
  // reaching the end of that gives index 3, the win.
  if (PathIndex == count - 1 && music) {
    // The finishing stretch: the song fades out while the car rolls on.
    engine::AudioSource* source = music;
    engine::Tweens::To<float>([source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, 0.0f,
                              0.5f)
        .SetTarget(source)
        .OnComplete([ref = engine::MakeRef(source)] {
          if (ref) ref->Stop();
        });
  }
  if (PathIndex == count) {
    GameWin();
    return;
  }
  HandOver(*PathList[static_cast<size_t>(PathIndex)], PathList[static_cast<size_t>(PathIndex - 1)]->terrainType);
  engine::Log::Debug("PathIndex: " + std::to_string(PathIndex));
}

// Moves both followers onto the next piece. The finishing stretch, a jump, the landing after a
// jump and a piece without control points drive on at once; elsewhere the followers stay paused
// while tweens glide the car and camera to a point on the new piece, and the completion callbacks
// start them again.
void GameManager::HandOver(RoadCreator& next, int previousType) {
  engine::Transform& follower = volumeController->transform();
  // The poses are taken before the followers are set to the new piece, because the glide has to
  // start from where the car and camera were seen last.
  const glm::vec3 followerPos = follower.localPosition();
  const glm::quat followerRot = follower.rotation();
  engine::Transform* cameraObject = cameraControler ? &cameraControler->transform() : nullptr;
  const glm::vec3 cameraPos = cameraObject ? cameraObject->localPosition() : glm::vec3(0.0f);
  const float l = volumeController->CrossRelativePosition();
  const float a = volumeController->CrossFrom, b = volumeController->CrossTo;
  // The sideways place is carried over as a share of the crossing range: 0.5 in a range 2 wide is
  // 0.25, which becomes 1.0 in a range 4 wide. A range without width gives 0.
  const float share = b - a != 0.0f ? l / (b - a) : 0.0f;
  // The car reached the end a little before this step: carry the distance it
  // drove past it over, so that it keeps the song's pace piece after piece.
  const float carried = volumeController->OverflowDistance();
  // The fixed step runs before Update, so the last known clock is the previous frame's. At speed
  // 10, an overshoot of 0.2 puts the arrival 0.02 s before it.
  const float reachedEnd = lastFrameTime_ - (GameSpeed > 0.0f ? carried / GameSpeed : 0.0f);
  const float nextLength = PieceLength(&next);

  volumeController->SetVolume(next.cgdata);
  volumeController->SetPosition(0.0f);
  volumeController->CrossFrom = next.CrossRangeMin;
  volumeController->CrossTo = next.CrossRangeMax;
  volumeController->SetCrossRelativePosition(share * (next.CrossRangeMax - next.CrossRangeMin));

  volumeController->Pause();
  engine::SplineFollower* camera = cameraControler ? cameraControler->splineController : nullptr;
  if (cameraControler) cameraControler->Pause();
  if (camera) {
    camera->SetSpline(next.spline);
    camera->SetPosition(0.0f);
  }
  if (carControler) carControler->Move(0.0f);

  const auto type = static_cast<TerrainType>(next.terrainType);
  const bool isLast = !PathList.empty() && &next == PathList.back();
  // An overshoot of 0.2 on a piece 40 long starts it at 0.005. This serves the branches that drive
  // on at once; a glide sets its own position when it ends.
  if (nextLength > 0.0f) volumeController->SetPosition(carried / nextLength);
  if (isLast || type == TerrainType::JUMP) {
    volumeController->Play();
    if (cameraControler) cameraControler->Play();
    return;
  }
  if (previousType == static_cast<int>(TerrainType::JUMP)) {
    volumeController->Play();
    if (cameraControler) cameraControler->Play();
    AudioManager::Instance()->PlaySound("drift", true, false);
    if (carControler) carControler->FallAction();
    if (cameraControler) cameraControler->JumpShakeCamera2();
    return;
  }

  // A smooth drop between open road and pipes over the first 8 units of the new piece.
  if (!next.spline || next.spline->ControlPointCount() == 0) {
    volumeController->Play();
    if (cameraControler) cameraControler->Play();
    return;
  }
  // Turns the share into a sideways offset in road units: 0.25 of 2.12 is 0.53. The camera's
  // target leaves it out and stays on the middle line.
  const float c = share * roadRealyWidth;
  const glm::vec3 f = next.spline->ControlPoint(0).localPosition();
  glm::vec3 target(0.0f), cameraTarget(0.0f);
  if (type == TerrainType::PIE || type == TerrainType::TRIPIE || type == TerrainType::SQPIE) {
    // For the pipe kinds the target lies one radius below the spline's first point; on open road
    // it is level with it.
    target = {f.x + c, f.y - next.pieRadius, f.z + 8.0f};
    cameraTarget = {f.x, f.y - next.pieRadius, f.z + 8.0f};
  } else if (type == TerrainType::LINE) {
    target = {f.x + c, f.y, f.z + 8.0f};
    cameraTarget = {f.x, f.y, f.z + 8.0f};
  }
  const float length = next.spline->Length();
  const float tf = next.spline->GetNearestPointTF(target);
  // The share of the new piece at which the glide ends. If the nearest point lies 8 units into a
  // piece of 40, q is 0.2, and at speed 10 the glide takes 0.8 s, just as long as driving those 8
  // units would.
  const float q = length > 0.0f ? next.spline->TFToDistance(tf) / length : 0.0f;
  const glm::quat orientation = next.spline->GetOrientation(tf);
  const float duration = GameSpeed > 0.0f ? q * length / GameSpeed : 0.0f;

  // Puts back the poses saved above, which setting the followers to the new piece may have
  // changed; without this the glide could begin with a visible jump.
  follower.SetLocalPosition(followerPos);
  follower.SetRotation(followerRot);
  if (cameraObject) cameraObject->SetLocalPosition(cameraPos);

  // Kept for StopHandOver, which works out from it how far an interrupted glide had come.
  glide_ = {true, reachedEnd, q};
  // Only height and depth are tweened; target.x is used just for finding the nearest point.
  engine::Tweens::LocalMoveY(follower, target.y, duration).SetEase(engine::Ease::Linear);
  auto* followerRef = volumeController;
  engine::Tweens::LocalMoveZ(follower, target.z, duration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, followerRef, q, length, duration, reachedEnd] {
        // Cleared before the state is tested, so a glide that ends after the run has stopped is no
        // longer taken for a running one.
        glide_.active = false;
        if (gameState != GameState::Play) return;  // a crashed or finished car stays where it is
        // The drop ends within a frame: start from where the car would be by now.
        const float behind = std::max(0.0f, engine::Time::time - reachedEnd - duration);
        // With arrival at 10.00 s, a duration of 0.8 s and the callback at 10.81 s, the car is
        // 0.01 s behind: at speed 10 on 40 units that adds 0.0025 to q.
        followerRef->SetPosition(q + (length > 0.0f ? behind * GameSpeed / length : 0.0f));
        followerRef->Play();
        if (carControler) carControler->FallAction();
        if (cameraControler) cameraControler->JumpShakeCamera();
      });

  if (!cameraControler || !cameraObject) return;
  // The camera's move, turn and change of place share the car's duration, so that both arrive
  // together.
  cameraControler->SetCameraPosByType(next.terrainType, duration, next.pieRadius);
  engine::Tweens::LocalRotate(*cameraObject, orientation, duration).SetEase(engine::Ease::Linear);
  engine::Spline* spline = next.spline;
  engine::Tweens::LocalMove(*cameraObject, cameraTarget, duration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, camera, spline, tf] {
        if (gameState != GameState::Play) return;
        cameraControler->Play();
        if (!camera) return;
        camera->SetPosition(tf);
        camera->SwitchTo(spline, tf, 0.0f);
        // The handler of the previous glide is removed first; otherwise each glide would leave one
        // more connected.
        if (cameraSwitchSlot_) camera->onSwitch.Disconnect(cameraSwitchSlot_);
        cameraSwitchSlot_ = camera->onSwitch.Connect([this](engine::SplineFollower&) {
          // The piece is looked up when the event fires, as the car may have moved on to another
          // one since the handler was connected.
          if (static_cast<size_t>(PathIndex) < PathList.size())
            cameraControler->SetCameraPosByType(PathList[static_cast<size_t>(PathIndex)]->terrainType, 0.0f, 3.9424f);
        });
      });
}

// Does nothing unless a glide is running. The followers were paused for the glide and are not
// started here, which is what keeps the car standing.
void GameManager::StopHandOver() {
  if (!glide_.active || !volumeController) return;
  glide_.active = false;
  // The tweens have to go before the position is set, or they would go on moving the car and
  // camera away from it.
  engine::Tweens::Kill(&volumeController->transform());
  if (cameraControler) engine::Tweens::Kill(&cameraControler->transform());
  if (static_cast<size_t>(PathIndex) >= PathList.size()) return;
  RoadCreator& piece = *PathList[static_cast<size_t>(PathIndex)];
  const float length = PieceLength(&piece);
  // The glide keeps the song's pace: by now the car has covered this much of the new piece.
  const float covered = length > 0.0f ? (engine::Time::time - glide_.reachedEnd) * GameSpeed / length : 0.0f;
  // In the example of 0.2 and 0.8 s, a crash after 0.4 s gives 4 / 40 = 0.1. The clamp keeps a
  // late call from passing the point where the glide would have ended.
  volumeController->SetPosition(std::clamp(covered, 0.0f, glide_.endPosition));
  if (cameraControler && cameraControler->splineController && piece.spline)
    cameraControler->splineController->SetPosition(piece.spline->DistanceToTF(volumeController->Position() * length));
}

}  // namespace tempodash
