#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/spline/VolumeFollower.h"
#include "engine/ui/Screen.h"
#include "level/GameManager.h"
#include "level/NoteType.h"
#include "level/TrackTemplates.h"

namespace tempodash {

namespace {

using State = GameManager::GameState;

bool IsCatch(int type) {
  return type == static_cast<int>(NoteType::Normal) || type == static_cast<int>(NoteType::Star);
}

bool IsDanger(int type) {
  return type >= static_cast<int>(NoteType::Boom) && type <= static_cast<int>(NoteType::WindMill);
}

// One lane in lateral units: the builder's lane step over the road volume's width scale.
constexpr float kLane = 0.56666666f / TrackTemplates::kLateralScale;
constexpr float kMaxStep = 0.06f;

}  // namespace

int Autopilot::LaneOf(float lateral) { return std::clamp(static_cast<int>(std::lround(lateral / kLane)) + 3, 1, 5); }

float Autopilot::Step() {
  if (game_.gameState != State::Play || !game_.volumeController) return 0.0f;
  engine::VolumeFollower& f = *game_.volumeController;
  const float now = game_.timeCount * 1000.0f;
  const float current = f.CrossRelativePosition();
  int targetLane = LaneOf(current);
  const auto& notes = game_.NoteDataList;
  // The next note or star not yet judged (for a careless driver: the next obstacle).
  auto wanted = careless ? IsDanger : IsCatch;
  size_t i = static_cast<size_t>(std::max(game_.triggerIndex, 0));
  while (i < notes.size() && (!wanted(notes[i].Type) || notes[i].Time < now - 60.0f)) ++i;
  if (i < notes.size()) targetLane = notes[i].Path;
  if (careless) return DragTowards(targetLane, current);
  // Obstacles coming up soon close their lanes: go no further than the last
  // open lane on the way, and leave the own lane when it is closed.
  auto blocked = [&](int l) {
    for (const NoteData& n : notes)
      if (IsDanger(n.Type) && n.Path == l && n.Time >= now - 150.0f && n.Time <= now + 300.0f) return true;
    return false;
  };
  const int here = LaneOf(current);
  int reach = here;
  const int dir = targetLane > here ? 1 : -1;
  for (int l = here; l != targetLane; l += dir) {
    if (blocked(l + dir)) break;
    reach = l + dir;
  }
  targetLane = reach;
  if (blocked(targetLane)) {
    for (int d = 1; d <= 4; ++d) {
      if (targetLane - d >= 1 && !blocked(targetLane - d)) {
        targetLane -= d;
        break;
      }
      if (targetLane + d <= 5 && !blocked(targetLane + d)) {
        targetLane += d;
        break;
      }
    }
  }
  return DragTowards(targetLane, current);
}

float Autopilot::DragTowards(int targetLane, float current) const {
  const engine::VolumeFollower& f = *game_.volumeController;
  const float target = (static_cast<float>(targetLane) - 3.0f) * kLane;
  float delta = std::clamp(target - current, -kMaxStep, kMaxStep);
  if (std::fabs(delta) < 0.002f) return 0.0f;
  const float perUnit = f.CrossTo < 0.08f ? 10.0f * f.CrossTo * 0.06f : 0.06f;
  const float world = delta / perUnit;
  return world * static_cast<float>(engine::Screen::height) / 10.0f;  // the UI camera's half height is 5
}

}  // namespace tempodash
