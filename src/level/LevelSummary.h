#pragma once
// A one-line description of a decoded level, for the console and tools:
// rows, notes by type and road pieces by type.
#include <map>
#include <string>
#include <vector>

#include "level/NoteData.h"
#include "level/TerrainData.h"

namespace tempodash {

struct LevelSummary {
  int noteRows = 0;
  int records = 0;
  int terrainRows = 0;
  std::map<int, int> notesByType;  // NoteType value -> count
  std::map<int, int> piecesByType;  // TerrainType value -> pieces (runs of rows of one type)

  static LevelSummary Of(int noteRows, const std::vector<NoteData>& notes, const std::vector<TerrainData>& terrain);
  std::string ToText() const;
};

}  // namespace tempodash
