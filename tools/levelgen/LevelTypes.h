#pragma once
// Rows of the two level files as the generator builds them.
#include <array>
#include <vector>

#include "level/NoteType.h"
#include "level/TerrainType.h"

namespace tempodash::tools::levelgen {

struct TerrainRow {
  int time = 0;  // ms
  TerrainType type = TerrainType::LINE;
  float x = 0, y = 0, z = 0, r = 0;  // grid steps from the previous row
};

// One road piece as the track builder will make it, in song time.
struct PieceSpan {
  int startMs, endMs;
  TerrainType type;
};

struct NoteRow {
  int time = 0;  // ms
  std::array<int, 5> lanes{};  // NoteType value per lane, 0 = empty
  float moveSpeed = 0.0f;  // > 0: written as the row's move-speed cell
};

inline bool IsCatchable(int type) {
  return type == static_cast<int>(NoteType::Normal) || type == static_cast<int>(NoteType::Star);
}
inline bool IsObstacle(int type) {
  return type >= static_cast<int>(NoteType::Boom) && type <= static_cast<int>(NoteType::WindMill);
}
inline bool IsMovingObstacle(int type) {
  return type >= static_cast<int>(NoteType::Gear) && type <= static_cast<int>(NoteType::WindMill);
}

}  // namespace tempodash::tools::levelgen
