/*
 * Of counts a level's objects and road pieces by type, and ToText prints those counts on one line.
 * Both maps are ordered by type number, so equal levels give equal text.
 */
#include "level/LevelSummary.h"

#include <sstream>

#include "level/TerrainType.h"

namespace tempodash {

namespace {
const char* NoteTypeName(int type) {
  static const char* names[] = {"?",        "Normal", "Star", "Slider", "MoreHit",  "Boom",
                                "Obstacle", "Bucket", "Gear", "Hammer", "WindMill", "Coin"};
  // The range check guards the array, since a record can hold any number as its type.
  return (type >= 1 && type <= 11) ? names[type] : "unknown";
}
}  // namespace

LevelSummary LevelSummary::Of(int noteRows, const std::vector<NoteData>& notes,
                              const std::vector<TerrainData>& terrain) {
  LevelSummary s;
  s.noteRows = noteRows;
  s.records = static_cast<int>(notes.size());
  s.terrainRows = static_cast<int>(terrain.size());
  for (const NoteData& n : notes) ++s.notesByType[n.Type];
  // A piece starts wherever the type differs from the row before: types 1, 1, 2, 1 make two pieces
  // of type 1 and one of type 2.
  for (size_t i = 0; i < terrain.size(); ++i)
    if (i == 0 || terrain[i].Type != terrain[i - 1].Type) ++s.piecesByType[terrain[i].Type];
  return s;
}

std::string LevelSummary::ToText() const {
  std::ostringstream out;
  out << noteRows << " note rows, " << records << " objects (";
  bool first = true;
  for (auto [type, count] : notesByType) {
    out << (first ? "" : ", ") << NoteTypeName(type) << " " << count;
    first = false;
  }
  out << "); " << terrainRows << " terrain rows in ";
  // Pieces are summed from the map, as only the row count is stored.
  int pieces = 0;
  for (auto [type, count] : piecesByType) pieces += count;
  out << pieces << " pieces (";
  first = true;
  for (auto [type, count] : piecesByType) {
    out << (first ? "" : ", ") << TerrainTypeName(type) << " " << count;
    first = false;
  }
  out << ")";
  return out.str();
}

}  // namespace tempodash
