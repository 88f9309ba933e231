#pragma once
// The ghost of a song's best run. While the player drives, it keeps the car's
// lane over the song clock (a GhostTrack); when the results make the run the
// song's new best, that track is stored next to the best score. A later run of
// the song (outside battles, while the ghost setting is on) shows a
// translucent car that drives the stored lanes alongside the player's car: it
// rides with the car along the road and touches nothing.
#include <optional>
#include <string>

#include "data/SongData.h"
#include "engine/object/Component.h"
#include "level/GhostTrack.h"

namespace engine {
class GameObject;
}

namespace tempodash {

class GameManager;

class GhostRun : public engine::Component {
 public:
  static constexpr const char* kEnabledKey = "GhostCar";
  // Lateral units a second the ghost moves towards its lane.
  static constexpr float kLaneSpeed = 5.0f;

  // The record key of `song`'s ghost at its difficulty, beside its best score.
  static std::string KeyOf(const SongData& song);
  // The setting: on unless the player switched it off.
  static bool Enabled();
  static void SetEnabled(bool on);
  // Stores the live run's lanes as `song`'s ghost; called when the run is its new best.
  static void SaveBest(const SongData& song);
  // `song`'s stored ghost; nothing when there is none or it cannot be read.
  static std::optional<GhostTrack> Stored(const SongData& song);
  // Lane 1..5 of a lateral position of the car's road follower.
  static int LaneOf(float lateral);

  void Update() override;

  const GhostTrack& recorded() const { return recorded_; }
  // The replayed track and the ghost's car (null when no ghost drives).
  const std::optional<GhostTrack>& replay() const { return replay_; }
  engine::GameObject* ghostCar() const { return ghost_; }
  float ghostLateral() const { return lateral_; }

 private:
  void Prepare(GameManager& game);
  void Drive(GameManager& game, int32_t ms);

  bool prepared_ = false;
  GhostTrack recorded_;
  std::optional<GhostTrack> replay_;
  engine::GameObject* ghost_ = nullptr;
  float lateral_ = 0.0f;
};

}  // namespace tempodash
