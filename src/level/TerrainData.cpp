#include "level/TerrainData.h"

#include <stdexcept>

#include "core/NumberText.h"
#include "level/TerrainType.h"

namespace tempodash {

TerrainData::TerrainData(const Json& row) {
  if (!row.is_array()) throw std::invalid_argument("a terrain row must be an array");
  const size_t n = row.size();
  if (n > 0) Time = NumberText::ParseInt(JsonText::CellText(row[0]));
  if (n > 1) Type = NumberText::ParseInt(JsonText::CellText(row[1]));
  if (n > 2) X = NumberText::ParseFloat(JsonText::CellText(row[2]));
  if (n > 3) Y = NumberText::ParseFloat(JsonText::CellText(row[3]));
  if (n > 4) Z = NumberText::ParseFloat(JsonText::CellText(row[4]));
  if (n > 5) R = NumberText::ParseFloat(JsonText::CellText(row[5]));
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
  return "unknown";
}

}  // namespace tempodash
