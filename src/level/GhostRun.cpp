/*
 * Once the path list is filled, Update prepares the replay a single time; during play it adds the
 * car's lane to recorded_, and while a ghost exists it moves it. Prepare loads the stored track
 * and hangs the ghost under the car's road follower, so Drive only has to place it relative to the
 * car. SaveBest goes the other way: it encodes the live run's recorded_ into PlayerPrefs under the
 * key Stored reads, so it must be called while that run's GameManager still exists.
 */
#include "level/GhostRun.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/graphics/MeshRenderer.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/spline/VolumeFollower.h"
#include "engine/time/Time.h"
#include "level/CarControler.h"
#include "level/ContentShapes.h"
#include "level/GameManager.h"
#include "level/TrackTemplates.h"

namespace tempodash {

using engine::PlayerPrefs;

namespace {
// The ghost has the player's own car shape (its body mesh at the model's
// scale), drawn see-through in one pale colour.
engine::GameObject* BuildGhostCar(engine::GameObject* parent, const GameManager& game) {
  using S = ContentShapes;
  auto* ghost = engine::GameObject::Create("GhostCar", parent);
  engine::MeshPtr mesh;
  glm::vec3 scale(1.0f);
  if (game.carControler)
    for (auto* r : game.carControler->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (r->gameObject()->name() == "Body") {
        mesh = r->mesh();
        // The bare mesh lacks the scale of the model object above it, so that scale is carried
        // over to the ghost.
        if (engine::GameObject* model = r->gameObject()->parent()) scale = model->transform().localScale();
        break;
      }
  // Without a car body to copy, a plain box stands in, merged once and shared by later ghosts.
  if (!mesh) {
    static const engine::MeshPtr box = S::Merge({{S::Box(), glm::vec4(1.0f), {0, 0.3f, 0}, {0.9f, 0.4f, 1.8f}}});
    mesh = box;
    scale = glm::vec3(0.55f);
  }
  auto material = S::Colour("Ghost", glm::vec4(0.62f, 0.95f, 1.0f, 0.35f));
  material->SetBlendMode(engine::Material::BlendMode::Alpha);
  S::Add(*ghost, "body", mesh, material, glm::vec3(0.0f), scale);
  return ghost;
}
}  // namespace

std::string GhostRun::KeyOf(const SongData& song) { return song.RecordKey().Ghost(); }

bool GhostRun::Enabled() { return PlayerPrefs::GetInt(kEnabledKey, 1) != 0; }
void GhostRun::SetEnabled(bool on) { PlayerPrefs::SetInt(kEnabledKey, on ? 1 : 0); }

int GhostRun::LaneOf(float lateral) { return TrackTemplates::LaneOf(lateral); }

void GhostRun::SaveBest(const SongData& song) {
  GameManager* game = GameManager::Instance();
  GhostRun* run = game ? game->gameObject()->GetComponent<GhostRun>() : nullptr;
  // An online run or one with no recorded lane leaves the stored ghost as it was.
  if (!run || run->recorded_.empty() || game->IsOnlineMode) return;
  PlayerPrefs::SetString(KeyOf(song), run->recorded_.Encode());
}

std::optional<GhostTrack> GhostRun::Stored(const SongData& song) {
  if (!PlayerPrefs::HasKey(KeyOf(song))) return std::nullopt;
  return GhostTrack::Decode(PlayerPrefs::GetString(KeyOf(song)));
}

void GhostRun::Update() {
  GameManager* game = GameManager::Instance();
  if (!game || !game->volumeController) return;
  if (!prepared_ && !game->PathList.empty()) Prepare(*game);
  // Seconds to whole milliseconds, the unit of GhostTrack: 1.2346 becomes 1235.
  const auto ms = static_cast<int32_t>(std::lround(game->timeCount * 1000.0));
  if (game->gameState == GameManager::GameState::Play)
    recorded_.Add(ms, LaneOf(game->volumeController->CrossRelativePosition()));
  if (ghost_) Drive(*game, ms);
}

void GhostRun::Prepare(GameManager& game) {
  // Set before the early returns, so a run without a ghost does not look for one again every
  // frame.
  prepared_ = true;
  if (game.IsOnlineMode || !Enabled()) return;
  replay_ = Stored(game.CurrentSong);
  if (!replay_) return;
  // The ghost rides on the car's follower, so it goes wherever the car goes
  // (glides and jumps included) and only its place across the road differs.
  ghost_ = BuildGhostCar(game.volumeController->gameObject(), game);
  // Starting in the first stored lane keeps the ghost from sliding in from the middle.
  lateral_ = TrackTemplates::LateralOf(replay_->LaneAt(0));
}

void GhostRun::Drive(GameManager& game, int32_t ms) {
  engine::VolumeFollower& car = *game.volumeController;
  const float target = std::clamp(TrackTemplates::LateralOf(replay_->LaneAt(ms)), car.CrossFrom, car.CrossTo);
  const float step = kLaneSpeed * engine::Time::deltaTime;
  // Moves at most one step towards the target and never past it: at 60 frames a second a step is
  // about 0.083 units.
  lateral_ += std::clamp(target - lateral_, -step, step);
  const float own = car.CrossRelativePosition();
  engine::Transform& t = ghost_->transform();
  if (const engine::RoadVolume* road = car.Volume()) {
    // Across a pipe the lanes lie round its wall: the ghost's pose relative to the car's.
    const engine::RoadVolume::Pose here = road->GetPose(car.Position(), own);
    const engine::RoadVolume::Pose there = road->GetPose(car.Position(), lateral_);
    // The ghost is a child of the follower, so the pose difference is turned into the car's own
    // frame.
    const glm::quat back = glm::inverse(here.rotation);
    t.SetLocalPosition(back * (there.position - here.position));
    t.SetLocalRotation(back * there.rotation);
  } else {
    t.SetLocalPosition({(lateral_ - own) * TrackTemplates::kLateralScale, 0, 0});
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
}

}  // namespace tempodash
