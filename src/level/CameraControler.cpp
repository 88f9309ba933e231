/*
 * Moves the run's camera: it aims the view at the road ahead, plays the start and end moves, and
 * shakes on jumps and hits. Two transforms share the work: the start and end moves drive this
 * object, while shakes, side shifts and placement drive cameraTransform. LateUpdate changes only
 * the lens shift, so its aiming doesn't compete with those tweens. cameraPos and cameraRota, set
 * in Awake, are the rest pose that shakes and placement return to.
 */
#include "level/CameraControler.h"

#include <algorithm>

#include "core/DisplayOptions.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTweens.h"
#include "engine/object/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/util/Random.h"
#include "level/GameManager.h"
#include "level/RoadCreator.h"

namespace tempodash {

using engine::Ease;
using engine::Transform;
using engine::Tweens;

void CameraControler::Awake() {
  cameraPos = {0.0f, 1.35f, -3.8f};
  cameraRota = Transform::Euler({9.5f, 0.0f, 0.0f});
  // A camera or follower that is already set is kept; the search only fills gaps.
  if (!camera) camera = gameObject()->GetComponentInChildren<engine::Camera>(true);
  if (!splineController) splineController = gameObject()->GetComponent<engine::SplineFollower>();
}

void CameraControler::LateUpdate() {
  if (!camera || !splineController || !cameraTransform) return;
  engine::Spline* spline = splineController->spline();
  if (!spline || spline->Length() <= 0.0f || engine::Screen::height <= 0) return;
  const float aspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  float along = spline->TFToDistance(splineController->Position()) + kLookAhead;
  // Past the end of this piece the road goes on along the next one.
  if (along > spline->Length())
    if (GameManager* game = GameManager::Instance()) {
      // Carries the leftover distance to the next piece: at 105 on a piece 100 long, the aim point
      // is 5 into the one after. Only one piece is crossed, and on the last piece the distance
      // stays as it is.
      const auto& pieces = game->PathList;
      for (size_t i = 0; i + 1 < pieces.size(); ++i)
        if (pieces[i] && pieces[i]->spline == spline && pieces[i + 1] && pieces[i + 1]->spline) {
          along -= spline->Length();
          spline = pieces[i + 1]->spline;
          break;
        }
    }
  const glm::vec3 ahead =
      spline->gameObject()->transform().TransformPoint(spline->Interpolate(spline->DistanceToTF(along)));
  // On a flat road the point ahead sits this high in the unshifted frame.
  constexpr float kAim = 0.17f, kMost = 0.6f, kRate = 4.0f;
  // The shift must be cleared before measuring, or last frame's shift would count in the point's
  // height and the aim would chase itself.
  camera->SetLensShift({0.0f, 0.0f});
  const glm::vec4 clip = camera->projectionMatrix(aspect) * camera->worldToCameraMatrix() * glm::vec4(ahead, 1.0f);
  // A point at height -0.1 asks for a shift of 0.27; one at 0.9 asks for -0.73 and is held at
  // -0.6. When w is near zero or negative, the point is beside or behind the camera and the
  // division means nothing, so the shift eases back to 0.
  const float target = clip.w > 0.1f ? std::clamp(kAim - clip.y / clip.w, -kMost, kMost) : 0.0f;
  // Closes a share of the gap each frame, about 7 percent at 60 frames a second. The cap of 1
  // stops a frame longer than a quarter second from overshooting.
  lookShift += (target - lookShift) * std::min(1.0f, engine::Time::deltaTime * kRate);
  camera->SetLensShift({0.0f, lookShift});
}

void CameraControler::Play() {
  if (splineController) splineController->Play();
}
void CameraControler::Pause() {
  if (splineController) splineController->Pause();
}
void CameraControler::Stop() {
  if (splineController) splineController->Stop();
}

void CameraControler::StartCameraChange(float time, std::function<void()> func) {
  if (camera) {
    auto seq = Tweens::NewSequence();
    // With a time of 3, the view takes 2 seconds to reach startFov and 1 more to reach endFov,
    // ending together with the move and turn below.
    seq.Append(engine::GraphicsTweens::FieldOfView(*camera, startFov, time * 2.0f / 3.0f).SetEase(Ease::Linear))
        .Append(engine::GraphicsTweens::FieldOfView(*camera, endFov, time / 3.0f).SetEase(Ease::Linear));
  }
  Tweens::LocalMove(transform(), glm::vec3(0.0f), time).SetEase(Ease::Linear);
  // The callback hangs on the turn, not on the view change, so it also runs when there is no
  // camera.
  Tweens::LocalRotate(transform(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), time)
      .SetEase(Ease::Linear)
      .OnComplete([func = std::move(func)] {
        if (func) func();
      });
}

void CameraControler::EndCameraChange(float time) {
  if (camera) engine::GraphicsTweens::FieldOfView(*camera, 90.0f, time).SetEase(Ease::Linear);
  // Rises 5 from wherever the object is now, so calling it again would climb further.
  Tweens::LocalMove(transform(), transform().localPosition() + glm::vec3(0.0f, 5.0f, 0.0f), time).SetEase(Ease::Linear);
}

void CameraControler::ChangeFeverFov(bool isFever) {
  // Leaving fever returns to endFov, the view that StartCameraChange ends on.
  if (camera) engine::GraphicsTweens::FieldOfView(*camera, isFever ? feverFov : endFov, 1.0f);
}

void CameraControler::ChangeCameraPosX(float x) {
  if (!cameraTransform) return;
  glm::vec3 p = cameraTransform->localPosition();
  p.x = x;
  cameraTransform->SetLocalPosition(p);
}

void CameraControler::SetCameraPosByType(int /*type*/, float time, float /*pieRadius*/) {
  if (!cameraTransform) return;
  if (time <= 0.0f) cameraTransform->SetLocalPosition(cameraPos);
  else Tweens::LocalMove(*cameraTransform, cameraPos, time).SetEase(Ease::Linear);
}

// Drops a shake still under way and its leftover tilt, so quick repeats don't add up. Callers must
// have checked cameraTransform.
void CameraControler::ShakeFromRest() {
  Tweens::Kill(cameraTransform);
  cameraTransform->SetLocalRotation(cameraRota);
}

void CameraControler::JumpShakeCamera() {
  if (!cameraTransform || DisplayOptions::ReduceMotion()) return;
  ShakeFromRest();
  Transform& t = *cameraTransform;
  const glm::quat rest = cameraRota;
  auto seq = Tweens::NewSequence();
  // Each tilt multiplies the rest pose, so it turns about the camera's own axes; the nod takes 0.4
  // seconds.
  seq.Append(Tweens::LocalRotate(t, rest * Transform::Euler({-2.0f, 0, 0}), 0.1f))
      .Append(Tweens::LocalRotate(t, rest, 0.1f))
      .Append(Tweens::LocalRotate(t, rest * Transform::Euler({1.0f, 0, 0}), 0.1f))
      .Append(Tweens::LocalRotate(t, rest, 0.1f));
}

void CameraControler::JumpShakeCamera2() {
  if (!cameraTransform || DisplayOptions::ReduceMotion()) return;
  // Must come before the lift is queued, because it kills the tweens on this same transform.
  JumpShakeCamera();
  auto seq = Tweens::NewSequence();
  // Goes from 1.35 to 1.70 and back. Both heights are absolute, so repeated jumps can't raise the
  // camera for good.
  seq.Append(Tweens::LocalMoveY(*cameraTransform, cameraPos.y + 0.35f, 0.15f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(*cameraTransform, cameraPos.y, 0.15f).SetEase(Ease::Linear));
}

void CameraControler::StrikeShakeCamera() {
  if (!cameraTransform) return;
  ShakeFromRest();
  Transform& t = *cameraTransform;
  const glm::quat rest = cameraRota;
  auto offset = [] {
    return glm::vec3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                     engine::Random::Range(-1.0f, 1.0f));
  };
  // The shake's random draws are taken with reduced motion too, so the rest
  // of the run draws the same numbers either way.
  const glm::vec3 first = offset(), second = offset();
  if (DisplayOptions::ReduceMotion()) return;
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::LocalRotate(t, rest * Transform::Euler(first), 0.1f))
      .Append(Tweens::LocalRotate(t, rest, 0.1f))
      .Append(Tweens::LocalRotate(t, rest * Transform::Euler(second), 0.1f))
      .Append(Tweens::LocalRotate(t, rest, 0.1f));
}

}  // namespace tempodash
