#pragma once
// The run controller. For now it owns the level's lists and reads a song's two
// level files into them; the track builder and the run grow from here.
#include <string>
#include <vector>

#include "core/JsonText.h"
#include "engine/object/Component.h"
#include "level/NoteData.h"
#include "level/NoteTFData.h"
#include "level/TerrainData.h"

namespace tempodash {

class RowTable;

class GameManager : public engine::Component {
 public:
  GameManager();
  ~GameManager() override;

  // The live run controller, or null when no game scene is loaded.
  static GameManager* Instance() { return instance_; }

  void Awake() override;
  void OnDestroy() override;

  // Reads "Level/" + songName + "-hard": the built-in resource when there is
  // one, else the downloaded copy. Returns whether the list was read whole.
  bool LoadNoteList(const std::string& songName);
  // The same for "-terrain".
  bool LoadTerrainData(const std::string& songName);
  // Appends one record per non-empty lane of every row; coins are dropped.
  // Throws on a malformed row: the records before it stay.
  void DecodeNoteList(const Json& jsondata);
  // Appends one record per row, in row order. Throws on a malformed row.
  void DecodeTerrainData(const Json& jsondata);
  // The same two readings from a plain row table (same records, same errors).
  void DecodeNoteRows(const RowTable& table);
  void DecodeTerrainRows(const RowTable& table);

  std::vector<NoteData> NoteDataList;
  std::vector<TerrainData> TerrainDataList;
  std::vector<NoteTFData> NoteTFDataList;
  // Rows of the note file read so far (a row yields one record per lane used).
  int NoteRowCount = 0;

 private:
  bool LoadLevelFile(const std::string& songName, const std::string& suffix, bool notes);
  static inline GameManager* instance_ = nullptr;
};

}  // namespace tempodash
