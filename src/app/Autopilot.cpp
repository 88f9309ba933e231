#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "data/PlayerLocalData.h"
#include "engine/spline/VolumeFollower.h"
#include "engine/time/Time.h"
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

constexpr float kMaxStep = 0.06f;
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

Autopilot::Autopilot(GameManager& game) : game_(game) {
  for (const NoteData& n : game.NoteDataList)
    if (IsDanger(n.Type)) dangers_.push_back({n.Time, n.Path});
  std::stable_sort(dangers_.begin(), dangers_.end(), [](const Danger& a, const Danger& b) { return a.time < b.time; });
}

float Autopilot::Step() {
  if (game_.gameState != State::Play || !game_.volumeController) return 0.0f;
  engine::VolumeFollower& f = *game_.volumeController;
  // Road time: the track lies audioOffsetMs later than the notes' own times.
  const float now = static_cast<float>(game_.timeCount * 1000.0 - game_.audioOffsetMs);
  const float current = f.CrossRelativePosition();
  int targetLane = TrackTemplates::LaneOf(current);
  const auto& notes = game_.NoteDataList;
  // The next note or star not yet judged (for a careless driver: the next
  // obstacle). The cursor only moves on while the clock does; a revive sets
  // the clock back and the search starts over.
  if (now < lastNow_) next_ = 0;
  lastNow_ = now;
  auto wanted = careless ? IsDanger : IsCatch;
  size_t i = std::max(careless ? 0 : next_, static_cast<size_t>(std::max(game_.triggerIndex, 0)));
  while (i < notes.size() && (!wanted(notes[i].Type) || notes[i].Time < now - 60.0f)) ++i;
  if (!careless) next_ = i;
  if (i < notes.size()) targetLane = notes[i].Path;
  if (careless) return DragTowards(targetLane, current);
  // Obstacles coming up soon close their lanes: go no further than the last
  // open lane on the way, and leave the own lane when it is closed.
  unsigned closed = 0;
  auto ahead = std::lower_bound(dangers_.begin(), dangers_.end(), now - 150.0f,
                                [](const Danger& n, float t) { return static_cast<float>(n.time) < t; });
  for (; ahead != dangers_.end() && static_cast<float>(ahead->time) <= now + 300.0f; ++ahead)
    if (ahead->lane >= 1 && ahead->lane <= 5) closed |= 1u << ahead->lane;
  auto blocked = [closed](int l) { return l >= 1 && l <= 5 && (closed & (1u << l)) != 0; };
  const int here = TrackTemplates::LaneOf(current);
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
  const float target = TrackTemplates::LateralOf(targetLane);
  // A long frame carries the car further along the road: the finger moves
  // further across it too (never less than a 60 fps frame's worth).
  const float maxStep = kMaxStep * std::max(1.0f, engine::Time::unscaledDeltaTime / kFrame);
  float delta = std::clamp(target - current, -maxStep, maxStep);
  if (std::fabs(delta) < 0.002f) return 0.0f;
  // The car answers a drag as the player's sensitivity says (CarControler::Move).
  const float perDrag = 0.06f + 0.03f * PlayerLocalData::Sensitivity();
  const float perUnit = f.CrossTo < 0.08f ? 10.0f * f.CrossTo * perDrag : perDrag;
  const float world = delta / perUnit;
  return world * static_cast<float>(engine::Screen::height) / 10.0f;  // the UI camera's half height is 5
}

}  // namespace tempodash
