#pragma once
// The generated level as the game reads it: the note file and the terrain file
// (plain JSON; `encrypt` wraps them in the data-file envelope), the song-list
// record, and a check of the rules every generated level keeps.
#include <string>
#include <vector>

#include "core/JsonText.h"
#include "tools/levelgen/DifficultyRules.h"
#include "tools/levelgen/LevelTypes.h"

namespace tempodash::tools::levelgen {

struct SongRecordInfo {
  int levelId = 1001;
  std::string name, artist, songUrl, imgUrl, difficulty;
  double bpm = 0;
  int lengthMs = 0;
};

class LevelFiles {
 public:
  // Rows of text cells: time, then one cell per lane; a move-speed cell when set.
  static Json Notes(const std::vector<NoteRow>& rows);
  // Rows of numbers: time, type, X, Y, Z, R.
  static Json Terrain(const std::vector<TerrainRow>& rows);
  // The 17 values of a song-list record, in their order, as text.
  static Json Record(const SongRecordInfo& info);
  // Problems with a note and terrain file pair for a song of `lengthMs`; empty when it keeps every rule:
  // rows sorted with 6+ cells, lane cells are note types, no row with obstacles on all five lanes,
  // each note reachable from the one before under `rules`, no obstacle on the lanes the notes lead
  // through around it, and a road that starts at 0 and ends with the song.
  static std::vector<std::string> Check(const Json& notes, const Json& terrain, int lengthMs,
                                        const DifficultyRules& rules);
  // A safe file stem: letters, digits, '_' and '-', 1 to 64 characters.
  static bool ValidName(const std::string& name);
};

}  // namespace tempodash::tools::levelgen
