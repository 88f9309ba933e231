#pragma once
// Builds the road of a run from the terrain rows and puts the notes, stars,
// obstacles and coins on it, for GameManager's CreateRoad, CreateNote and
// CreateCashes. It also keeps where every record went (moving obstacles
// included), which tools read to check a level.
#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "level/NoteData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tempodash {

class GameManager;
class RoadCreator;

class TrackBuilder {
 public:
  struct Placement {
    size_t noteIndex = 0;  // into the note list
    float tf = 0.0f;
    glm::vec3 pos{0.0f};
    int pathIndex = 0;
    engine::GameObject* object = nullptr;
  };

  explicit TrackBuilder(GameManager& game) : game_(game) {}

  // Why the level cannot make a run ("" when it can): an empty or all-NULL
  // terrain, a step that is not a number or absurdly large, or a song without
  // length. Notes after the song's end do not refuse a level (see ClampNotes).
  static std::string CheckLevel(const GameManager& game);

  // Notes timed after the song's end are put at its end, where the road ends
  // too; returns how many were moved.
  static size_t ClampNotes(GameManager& game);

  // The road behind the start line; not part of the road list.
  void CreateLeadIn();
  void CreateRoad();
  float GetRoadLength() const;
  // False when the road or the song leaves no time to share out (nothing is placed then).
  bool CreateNote();
  void CreateCashes();

  const std::vector<Placement>& placements() const { return placements_; }
  // Removes every placed object whose note comes before `ms` (a practice
  // run's section start) and gives the moving ones left `headStart` song
  // seconds of motion.
  void ClearBefore(double ms, float headStart);

 private:
  RoadCreator* NewPiece(int kind);
  // Builds one piece; returns the change of the running height it causes.
  float BuildPiece(int kind, int prev, const std::vector<glm::vec3>& pending, int start);
  void AddFinishingStretch();
  void PlaceNote(size_t index, const NoteData& note, int pieceIndex, float tf, glm::vec3 position);
  // Moves that the road makes at once (zero duration).
  static void MoveLocalY(engine::Transform& transform, float y);

  GameManager& game_;
  std::vector<Placement> placements_;
};

}  // namespace tempodash
