/*
 * Turns a terrain row of a level into a road control point and gives piece types their names. The
 * JSON constructor reduces the cells to text and leaves the parsing to FromCells, so both entry
 * points follow the same rules.
 */
#include "level/TerrainData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/NumberParse.h"
#include "level/TerrainType.h"

namespace tempodash {

TerrainData::TerrainData(const Json& row) {
  if (!row.is_array()) throw std::invalid_argument("a terrain row must be an array");
  // The views point into these strings, which must outlive the FromCells call. Cells after the
  // sixth are ignored, and a row of four leaves Z and R at 0.
  std::string texts[6];
  std::string_view views[6];
  const size_t n = std::min<size_t>(row.size(), 6);
  for (size_t c = 0; c < n; ++c) {
    texts[c] = JsonText::CellText(row[c]);
    views[c] = texts[c];
  }
  *this = FromCells(views, n);
}

TerrainData TerrainData::FromCells(const std::string_view* cells, size_t count) {
  TerrainData t;
  if (count > 0) t.Time = NumberParse::ParseInt(cells[0]);
  if (count > 1) t.Type = NumberParse::ParseInt(cells[1]);
  if (count > 2) t.X = NumberParse::ParseFloat(cells[2]);
  if (count > 3) t.Y = NumberParse::ParseFloat(cells[3]);
  if (count > 4) t.Z = NumberParse::ParseFloat(cells[4]);
  if (count > 5) t.R = NumberParse::ParseFloat(cells[5]);
  return t;
}

const char* TerrainTypeName(int32_t type) {
  switch (static_cast<TerrainType>(type)) {
    case TerrainType::NULL_: return "NULL";
    case TerrainType::LINE: return "LINE";
    case TerrainType::PIE: return "PIE";
    case TerrainType::JUMP: return "JUMP";
    case TerrainType::TRIPIE: return "TRIPIE";
    case TerrainType::SQPIE: return "SQPIE";
  }
  // Reached by numbers outside the enum, such as 9.
  return "unknown";
}

}  // namespace tempodash
