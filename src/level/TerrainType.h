#pragma once
#include <cstdint>

namespace tempodash {

// The shape of a road piece.
enum class TerrainType : int32_t {
  NULL_ = 0,  // none ("NULL" in the level files)
  LINE = 1,  // open road
  PIE = 2,  // circular pipe: the road is the lower arc of a tube around the spline
  JUMP = 3,  // ramp and jump arc
  TRIPIE = 4,  // pipe from the triangular template, flat floor
  SQPIE = 5,  // pipe from the square template, flat floor
};

const char* TerrainTypeName(int32_t type);

}  // namespace tempodash
