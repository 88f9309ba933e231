/*
 * Works out the highest score of each level by counting the catchable cells of its hard note file
 * and multiplying by a fixed most per catch. Load decrypts the song list, then the level files,
 * and fills the map that MaxScore reads. A song list that is absent or broken ends the load with
 * 0, while one broken level only sets the error and the rest still load.
 */
#include "server/LevelLimits.h"

#include <exception>
#include <filesystem>

#include "core/AESUtils.h"
#include "core/ContentServer.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/NumberParse.h"
#include "core/RowTable.h"
#include "data/DataManager.h"
#include "data/SongData.h"
#include "engine/io/FileUtil.h"
#include "level/NoteType.h"

namespace tempodash::server {

namespace {

namespace fs = std::filesystem;

// A caught note or star gives 150, and the best car bonus adds a fifth.
constexpr int64_t kMostPerCatch = 150 * 120 / 100;

bool Catchable(int type) {
  return type == static_cast<int>(NoteType::Normal) || type == static_cast<int>(NoteType::Star);
}

// Notes and stars of a level's note file (plain rows or JSON), lanes 1 to 5.
int64_t Catches(const std::string& text) {
  int64_t count = 0;
  RowTable table;
  // Plain rows are tried first, and text that RowTable refuses is read as JSON. Column 0 is
  // skipped in both forms.
  if (table.Parse(text)) {
    for (size_t r = 0; r < table.rowCount(); ++r)
      for (size_t lane = 1; lane <= 5 && lane < table.cellCount(r); ++lane)
        if (Catchable(NumberParse::ParseInt(table.cell(r, lane)))) ++count;
    return count;
  }
  Json rows = JsonText::Parse(text);
  // Load catches this and moves on to the next song.
  if (!rows.is_array()) throw std::invalid_argument("a note file must be an array of rows");
  for (const Json& row : rows) {
    if (!row.is_array()) continue;
    for (size_t lane = 1; lane <= 5 && lane < row.size(); ++lane)
      if (Catchable(NumberParse::ParseInt(JsonText::CellText(row[lane])))) ++count;
  }
  return count;
}

}  // namespace

int LevelLimits::Load(const std::string& contentDir, std::string& error) {
  const fs::path root(contentDir);
  std::optional<std::string> list =
      engine::FileUtil::ReadAll((root / "TempoDash" / "conf" / "SongList_v2.json").string());
  if (!list) {
    error = "no song list (TempoDash/conf/SongList_v2.json)";
    return 0;
  }
  Json songs;
  try {
    songs = DataManager::DecryptDocument(*list);
  } catch (const std::exception& e) {
    error = std::string("the song list does not open: ") + e.what();
    return 0;
  }
  if (!songs.is_array()) {
    error = "the song list is not a list";
    return 0;
  }
  int found = 0;
  for (const Json& record : songs) {
    try {
      SongData song(record);
      // The name becomes part of a file path below, so it is checked before the path is built.
      if (!ContentServer::IsSafeName(song.SongName())) continue;
      auto level =
          engine::FileUtil::ReadAll((root / "TempoDash" / "level" / (song.SongName() + "-hard.json")).string());
      if (!level) continue;
      // A catch gives at most 150 * 120 / 100 = 180, so 400 catchable cells make a limit of 72000.
      maxScore_[song.LevelID()] = Catches(AESUtils::AESDecrypt(*level, GameConfig::aesKey())) * kMostPerCatch;
      ++found;
    } catch (const std::exception& e) {
      // A later failure replaces the text of an earlier one.
      error = std::string("a level does not open: ") + e.what();
    }
  }
  return found;
}

std::optional<int64_t> LevelLimits::MaxScore(int levelId) const {
  auto it = maxScore_.find(levelId);
  if (it == maxScore_.end()) return std::nullopt;
  return it->second;
}

}  // namespace tempodash::server
