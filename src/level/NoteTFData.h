#pragma once
// A note placed on the built road: its record, its spline parameter on its
// road piece, its local position and the index of that piece.
#include <glm/vec3.hpp>

#include "level/NoteData.h"

namespace tempodash {

struct NoteTFData {
  NoteData noteData;
  float tf = 0.0f;
  glm::vec3 pos{0.0f};
  int32_t pathIndex = 0;
};

}  // namespace tempodash
