#pragma once
// A long level made from a built-in one: its note and terrain rows played
// again and again, each round shifted by the song's length, so that a
// level of any length is as winnable as the song it repeats. The rows are
// read through the game's own loader from the installed resources.
#include <string>

#include "app/RunSession.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "data/DataManager.h"
#include "data/SongData.h"

namespace tempodash::test {

struct LongLevel {
  Json notes = Json::array(), terrain = Json::array();
  int endMs = 0;  // 0: the song or its level files could not be read

  // A headless autoplay run of this level, as the content tool's check makes it.
  RunSession::Options AutoplayOptions(const std::string& name) const {
    RunSession::Options options;
    options.song = name;
    options.driver = RunSession::Driver::Autoplay;
    options.notes = &notes;
    options.terrain = &terrain;
    options.endMs = endMs;
    options.drawn = false;
    return options;
  }

  static LongLevel Repeat(const std::string& song, int rounds) {
    LongLevel level;
    int songMs = 0;
    DataManager::LoadConfigDataFromLocal(GameConfig::songlistLocalPatch, [&](const Json& list, bool ok) {
      if (!ok || !list.is_array()) return;
      for (const Json& record : list)
        if (SongData s(record); s.SongName() == song) songMs = s.EndTime();
    });
    Json notes, terrain;
    auto read = [](const std::string& name, Json& into) {
      DataManager::LoadConfigTextFromLocal(name, [&](const std::string& text, bool ok) {
        if (ok) into = JsonText::Parse(text);
      });
      return into.is_array();
    };
    if (songMs <= 0 || !read("Level/" + song + "-hard", notes) || !read("Level/" + song + "-terrain", terrain))
      return level;
    // The first cell of every row is its time in milliseconds, a number or its text.
    auto shifted = [](Json row, int by) {
      const int at = row[0].is_string() ? std::stoi(row[0].get<std::string>()) : row[0].get<int>();
      if (row[0].is_string()) row[0] = std::to_string(at + by);
      else row[0] = at + by;
      return row;
    };
    for (int round = 0; round < rounds; ++round) {
      for (const Json& row : notes) level.notes.push_back(shifted(row, round * songMs));
      for (const Json& row : terrain) level.terrain.push_back(shifted(row, round * songMs));
    }
    level.endMs = songMs * rounds;
    return level;
  }
};

}  // namespace tempodash::test
