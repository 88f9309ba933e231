#include "level/GameManager.h"

#include <stdexcept>

#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "engine/io/Resources.h"
#include "level/NoteType.h"

namespace tempodash {

GameManager::GameManager() {
  NoteDataList.reserve(256);
  TerrainDataList.reserve(256);
  NoteTFDataList.reserve(128);
}

GameManager::~GameManager() {
  if (instance_ == this) instance_ = nullptr;
}

void GameManager::Awake() { instance_ = this; }

void GameManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

bool GameManager::LoadLevelFile(const std::string& songName, const std::string& suffix, bool notes) {
  bool loaded = false;
  auto decode = [&](const Json& document, bool success) {
    if (!success) return;
    if (notes)
      DecodeNoteList(document);
    else
      DecodeTerrainData(document);
    loaded = true;
  };
  const std::string resource = "Level/" + songName + suffix;
  if (engine::Resources::Exists(resource))
    DataManager::LoadConfigDataFromLocal(resource, decode);
  else
    DataManager::LoadConfigDataFromPath(GameConfig::songLevelPatch() + songName + suffix + ".json", decode);
  return loaded;
}

bool GameManager::LoadNoteList(const std::string& songName) { return LoadLevelFile(songName, "-hard", true); }

bool GameManager::LoadTerrainData(const std::string& songName) { return LoadLevelFile(songName, "-terrain", false); }

void GameManager::DecodeNoteList(const Json& jsondata) {
  if (!jsondata.is_array()) throw std::invalid_argument("a note file must be an array of rows");
  std::vector<std::string> cells;
  for (const Json& row : jsondata) {
    if (!row.is_array() || row.size() < 6) throw std::invalid_argument("a note row needs at least 6 cells");
    for (int lane = 1; lane <= 5; ++lane) {
      const Json& cell = row[static_cast<size_t>(lane)];
      // Most lanes are empty: answer those without building their text.
      if ((cell.is_string() && cell.get_ref<const std::string&>() == "0") ||
          (cell.is_number_integer() && cell.get<int64_t>() == 0))
        continue;
      std::string laneCell = JsonText::CellText(cell);
      if (laneCell == "0") continue;
      cells.clear();
      cells.push_back(JsonText::CellText(row[0]));
      cells.push_back(std::to_string(lane));
      cells.push_back(std::move(laneCell));
      for (size_t c = 6; c <= 10 && c < row.size(); ++c) cells.push_back(JsonText::CellText(row[c]));
      NoteData note(cells);
      if (note.Type == static_cast<int32_t>(NoteType::Coin)) continue;
      NoteDataList.push_back(std::move(note));
    }
    ++NoteRowCount;
  }
}

void GameManager::DecodeTerrainData(const Json& jsondata) {
  if (!jsondata.is_array()) throw std::invalid_argument("a terrain file must be an array of rows");
  for (const Json& row : jsondata) TerrainDataList.emplace_back(row);
}

}  // namespace tempodash
