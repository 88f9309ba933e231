#pragma once
// One control point of the road: a step from the previous point in grid units,
// the roll at this point, and the kind of piece it belongs to.
#include <cstdint>
#include <string_view>

#include "core/JsonText.h"

namespace tempodash {

class TerrainData {
 public:
  TerrainData() = default;
  // From one terrain row (up to 6 cells read as text; missing cells leave 0).
  // Throws on a row that is not an array or a cell that does not parse.
  explicit TerrainData(const Json& row);
  // From the texts of a row's first `count` (at most 6) cells.
  static TerrainData FromCells(const std::string_view* cells, size_t count);

  int32_t Time = 0;
  int32_t Type = 0;
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
  float R = 0.0f;
};

}  // namespace tempodash
