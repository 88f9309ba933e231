/*
 * Prints the song catalogue as one line of JSON. Run loads the player's data, walks the song list
 * and builds a record for each song, asking BuiltIn and Stored where its files are. Names that are
 * not safe as file names are still listed, with both flags false.
 */
#include "app/SongListing.h"

#include <charconv>
#include <cstdlib>
#include <ostream>
#include <string>

#include "core/ContentServer.h"
#include "core/JsonText.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"

namespace tempodash {

namespace {

// A float as the shortest decimal that reads back as it (127.98, not 127.980003...).
double Decimal(float value) {
  char buf[32];
  // to_chars writes no terminating null, so the text is cut at result.ptr before strtod reads it.
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::strtod(std::string(buf, result.ptr).c_str(), nullptr);
}

bool BuiltIn(const std::string& name) {
  return engine::Resources::Exists("Level/" + name + "-hard") &&
         engine::Resources::Exists("Level/" + name + "-terrain") && engine::Resources::Exists("Musics/" + name);
}

// Looks at the two level files only; a stored song may still lack its audio.
bool Stored(const std::string& name) {
  return engine::FileUtil::Exists(ContentServer::NoteFileDevicePath(name)) &&
         engine::FileUtil::Exists(ContentServer::TerrainFileDevicePath(name));
}

}  // namespace

int SongListing::Run(std::ostream& out) {
  PlayerLocalData::InitData();
  Json songs = Json::array();
  for (const auto& song : DataManager::Instance()->SongDataList()) {
    const std::string& name = song->SongName();
    // A name that is no file name has no files of its own to look for.
    const bool safe = ContentServer::IsSafeName(name);
    Json record = Json::object();
    record["SongName"] = name;
    record["LevelID"] = song->LevelID();
    record["SongID"] = song->SongID();
    record["Difficulty"] = song->Difficulty();
    record["SongBPM"] = Decimal(song->SongBPM());
    record["EndTime"] = song->EndTime();
    record["BuiltIn"] = safe && BuiltIn(name);
    record["Stored"] = safe && Stored(name);
    songs.push_back(std::move(record));
  }
  // Bytes that are not valid UTF-8 are replaced, where the default handler would throw.
  out << songs.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
  return 0;
}

}  // namespace tempodash
