/*
 * Reads a song's rows into the note and terrain lists and builds a run from them in a fixed order:
 * theme, car, lead-in, lists, checks, road, notes, scenery and, a moment later, robots. InitData
 * drives that order, and each stage works on the lists and pointers the earlier ones left in this
 * object. The row decoders append to the lists, so lists filled beforehand are kept. A set-up that
 * fails returns false at that stage, with the car and the lead-in already placed.
 */
#include "level/GameManager.h"

#include "core/DisplayOptions.h"

#include <algorithm>
#include <stdexcept>

#include "core/ContentServer.h"
#include "core/GameConfig.h"
#include "core/RowTable.h"
#include "data/DataManager.h"
#include "engine/graphics/ParticleWorld.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/CameraControler.h"
#include "level/CarControler.h"
#include "level/CarPaint.h"
#include "level/LevelVariant.h"
#include "level/NoteType.h"
#include "level/RoadCreator.h"
#include "level/RunEffects.h"
#include "level/SceneryBuilder.h"
#include "level/TrackBuilder.h"

namespace tempodash {

GameManager::GameManager() : track_(std::make_unique<TrackBuilder>(*this)) {
  NoteDataList.reserve(256);
  TerrainDataList.reserve(256);
  NoteTFDataList.reserve(128);
}

GameManager::~GameManager() {
  // The pointer is cleared only by the object it names, so an older manager that dies late does
  // not unregister a newer one.
  if (instance_ == this) instance_ = nullptr;
}

void GameManager::Awake() {
  instance_ = this;
  RegisterHandlers();
}

void GameManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
  // A run left while paused (home from the settings) leaves no frozen particles behind.
  if (gameState == GameState::Pause)
    if (auto* particles = engine::ParticleWorld::Get()) particles->SetPaused(false);
  // The time scale is global: a practice run at another rate has to give it back here, or whatever
  // follows would run at that rate.
  PlayAtRate(false);
}

bool GameManager::LoadLevelFile(const std::string& songName, const std::string& suffix, bool notes) {
  // Song names come from the server's song list: one that could lead the path
  // out of the level folder is never used in a path.
  if (!ContentServer::IsSafeName(songName)) {
    engine::Log::Error("level of an unusable song name refused");
    return false;
  }
  // Set only after a decoder has returned, so a failed read or a decoder that throws does not
  // count as loaded.
  bool loaded = false;
  auto decode = [&](const std::string& text, bool success) {
    if (!success) return;
    // Level files are plain tables: read them without building a document
    // when they have that shape, else through the general reader.
    RowTable table;
    if (table.Parse(text)) {
      if (notes) DecodeNoteRows(table);
      else DecodeTerrainRows(table);
    } else {
      Json document = JsonText::Parse(text);
      if (notes) DecodeNoteList(document);
      else DecodeTerrainData(document);
    }
    loaded = true;
  };
  // Song "abc" with suffix "-hard" is looked up as the resource "Level/abc-hard" first, then as
  // "abc-hard.json" behind the song level path.
  const std::string resource = "Level/" + songName + suffix;
  if (engine::Resources::Exists(resource)) DataManager::LoadConfigTextFromLocal(resource, decode);
  else DataManager::LoadConfigTextFromPath(GameConfig::songLevelPatch() + songName + suffix + ".json", decode);
  return loaded;
}

bool GameManager::LoadNoteList(const std::string& songName) { return LoadLevelFile(songName, "-hard", true); }

bool GameManager::LoadTerrainData(const std::string& songName) { return LoadLevelFile(songName, "-terrain", false); }

// Cell 0 is shared by the whole row, cells 1 to 5 are the lanes, and cells 6 to 10 are passed on
// as far as the row has them. A row of 1200, 0, 3, 0, 0, 5 gives the cell lists (1200, 2, 3) and
// (1200, 5, 5).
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
      // Catches cells of other kinds whose text also comes out as "0".
      if (laneCell == "0") continue;
      cells.clear();
      cells.push_back(JsonText::CellText(row[0]));
      cells.push_back(std::to_string(lane));
      cells.push_back(std::move(laneCell));
      for (size_t c = 6; c <= 10 && c < row.size(); ++c) cells.push_back(JsonText::CellText(row[c]));
      NoteData note(cells);
      // The type is known only once NoteData has read the cells, so coins are dropped after the
      // record is built.
      if (note.Type == static_cast<int32_t>(NoteType::Coin)) continue;
      NoteDataList.push_back(std::move(note));
    }
    // Counts the row even when its lanes gave no record.
    ++NoteRowCount;
  }
}

// Has to keep to the same lane, cell and coin rules as DecodeNoteList, because the shape of the
// file alone decides which of the two reads it.
void GameManager::DecodeNoteRows(const RowTable& table) {
  std::vector<std::string> cells;
  for (size_t r = 0; r < table.rowCount(); ++r) {
    const size_t count = table.cellCount(r);
    if (count < 6) throw std::invalid_argument("a note row needs at least 6 cells");
    for (int lane = 1; lane <= 5; ++lane) {
      std::string_view laneCell = table.cell(r, static_cast<size_t>(lane));
      if (laneCell == "0") continue;
      cells.clear();
      cells.emplace_back(table.cell(r, 0));
      cells.push_back(std::to_string(lane));
      cells.emplace_back(laneCell);
      for (size_t c = 6; c <= 10 && c < count; ++c) cells.emplace_back(table.cell(r, c));
      NoteData note(cells);
      if (note.Type == static_cast<int32_t>(NoteType::Coin)) continue;
      NoteDataList.push_back(std::move(note));
    }
    ++NoteRowCount;
  }
}

void GameManager::DecodeTerrainRows(const RowTable& table) {
  std::string_view cells[6];
  for (size_t r = 0; r < table.rowCount(); ++r) {
    // The array is reused from row to row: after a short row, the entries past count still show an
    // earlier row's cells, so count must go along with it. Cells after the sixth are ignored.
    size_t count = std::min<size_t>(table.cellCount(r), 6);
    for (size_t c = 0; c < count; ++c) cells[c] = table.cell(r, c);
    TerrainDataList.push_back(TerrainData::FromCells(cells, count));
  }
}

void GameManager::DecodeTerrainData(const Json& jsondata) {
  if (!jsondata.is_array()) throw std::invalid_argument("a terrain file must be an array of rows");
  for (const Json& row : jsondata) TerrainDataList.emplace_back(row);
}

void GameManager::SetTheme(int index) {
  // An index out of range leaves the present theme in place.
  if (index < 0 || static_cast<size_t>(index) >= sceneSettings.size()) return;
  curSceneIndex = index;
  // This is a copy, so later changes to sceneSettings do not reach the run until the theme is
  // selected again.
  currentSetting = sceneSettings[static_cast<size_t>(index)];
  if (currentSetting.highContrastRoad) currentSetting.highContrastRoad(DisplayOptions::HighContrastRoad());
}

void GameManager::PlaceCar() {
  const int id = CarPaint::SelectedCarId();
  if (static_cast<size_t>(id) > carScriptable.Cars.size()) {
    engine::Log::Error("there is no car template for car " + std::to_string(id));
    return;
  }
  engine::GameObject* parent = volumeController ? volumeController->gameObject() : nullptr;
  // Car ids count from 1: car 3 is built from Cars[2].
  engine::GameObject* car = engine::Templates::Instantiate(carScriptable.Cars[static_cast<size_t>(id - 1)], parent);
  if (!car) return;
  // References wired beforehand win; only the empty ones are filled in here and below.
  if (!carControler) carControler = car->GetComponentInChildren<CarControler>(true);
  if (carControler) {
    if (!carControler->volumeController) carControler->volumeController = volumeController;
    if (!carControler->cameraControler) carControler->cameraControler = cameraControler;
  }
  CarPaint::PaintSelected(*car, id);
  if (carControler) RunEffects::SetCatchColor(*carControler, currentSetting.blnColor);
  // Cars 3 and 7 start the run with one, the others with none; this is set before
  // ShowInvincibleImg so that the display follows the new count.
  invincibleNum = carControler && (carControler->CarID == 3 || carControler->CarID == 7) ? 1 : 0;
  ShowInvincibleImg();
}

bool GameManager::InitData() {
  timeCount = 0.0f;
  IsInvincible = false;
  IsFever = false;
  ExtraCoinNum = 0;
  engine::RenderSettings::skybox() = currentSetting.skyBox;
  currentSetting.lighting.Apply();
  PlaceCar();
  track_->CreateLeadIn();
  if (loadLevelFiles) {
    LoadNoteList(CurrentSong.SongName());
    LoadTerrainData(CurrentSong.SongName());
  }
  // Easy and hard are made from the song's own level as it is read.
  if (CurrentSong.GetLevelDifficulty() != LevelDifficulty::Normal)
    NoteDataList = LevelVariant::Derive(NoteDataList, CurrentSong.GetLevelDifficulty());
  // Runs after Derive, so that it works on the notes that will really be played.
  if (size_t late = TrackBuilder::ClampNotes(*this))
    engine::Log::Warning("\"" + CurrentSong.SongName() + "\": " + std::to_string(late) +
                         " notes after the song's end are put at its end");
  // The rows are checked before CreateRoad, so a refused level leaves no road pieces behind.
  if (std::string why = TrackBuilder::CheckLevel(*this); !why.empty()) {
    engine::Log::Error("cannot set up \"" + CurrentSong.SongName() + "\": " + why);
    return false;
  }
  CreateRoad();
  if (PathList.empty()) {
    engine::Log::Error("cannot set up \"" + CurrentSong.SongName() + "\": the terrain builds no road piece");
    return false;
  }
  // Needs the finished road: notes cannot be laid along a road without length.
  if (!track_->CreateNote()) {
    engine::Log::Error("cannot set up \"" + CurrentSong.SongName() + "\": the road has no length to drive");
    return false;
  }
  CreateSceneObj();
  // InitData returns before the robots exist; they come from the coroutine about 0.1 s later.
  StartCoroutine(CreatRobotsLater());
  return true;
}

engine::Routine GameManager::CreatRobotsLater() {
  co_await engine::WaitForSeconds(0.1f);
  CreatRobots();
}

void GameManager::CreateRoad() { track_->CreateRoad(); }
float GameManager::GetRoadLength() const { return track_->GetRoadLength(); }
void GameManager::CreateNote() { track_->CreateNote(); }
void GameManager::CreateCashes() { track_->CreateCashes(); }
void GameManager::CreateSceneObj() { SceneryBuilder::CreateSceneObj(*this); }
void GameManager::CreatRobots() { SceneryBuilder::CreatRobots(*this); }

// A partial shuffle: each value drawn is overwritten by the last unused one, so it cannot come up
// twice. With total 5, drawing index 1 gives 1 and puts 4 in its place, and the next draw looks at
// the first four entries only. Asking for more than total gives all the values; a total of zero or
// less gives an empty list.
std::vector<int> GameManager::GetMyRandom(int total, int n) {
  std::vector<int> work(static_cast<size_t>(total > 0 ? total : 0));
  for (int i = 0; i < total; ++i) work[static_cast<size_t>(i)] = i;
  std::vector<int> out;
  for (int i = 0; i < n && i < total; ++i) {
    // The range shrinks by one per draw, which keeps the used-up tail out of reach.
    int r = engine::Random::Range(0, total - i);
    out.push_back(work[static_cast<size_t>(r)]);
    work[static_cast<size_t>(r)] = work[static_cast<size_t>(total - i - 1)];
  }
  return out;
}

}  // namespace tempodash
