/*
 * Converts planned rows to Json and tests such Json against the generator's rules. Check reads the
 * finished cells, not the planner's structs, so it judges what the game would get. It first walks
 * the note rows, collecting catchable notes in `path` and static obstacles in `blocks`, then tests
 * reach and blocked lanes on those, and last the road.
 */
#include "tools/levelgen/LevelFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/NumberParse.h"
#include "tools/levelgen/NotePlanner.h"

namespace tempodash::tools::levelgen {

namespace {

double Tidy(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

bool LevelFiles::ValidName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // Plain ASCII ranges keep the locale out of it; a dot, slash, space or accented letter fails.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

Json LevelFiles::Notes(const std::vector<NoteRow>& rows) {
  Json out = Json::array();
  for (const NoteRow& r : rows) {
    Json row = Json::array({std::to_string(r.time)});
    for (int lane : r.lanes) row.push_back(std::to_string(lane));
    if (r.moveSpeed > 0.0f) {
      // Time and lanes fill cells 0 to 5; this blank takes cell 6 so that the speed lands in cell
      // 7.
      row.push_back("");
      row.push_back(Fixed(r.moveSpeed, 1));
    }
    out.push_back(row);
  }
  return out;
}

Json LevelFiles::Terrain(const std::vector<TerrainRow>& rows) {
  Json out = Json::array();
  for (const TerrainRow& r : rows)
    out.push_back(Json::array({r.time, static_cast<int>(r.type), Tidy(r.x), Tidy(r.y), Tidy(r.z), Tidy(r.r)}));
  return out;
}

Json LevelFiles::Record(const SongRecordInfo& i) {
  // Values are known by position alone, so nothing may be inserted or reordered. The level's own
  // difficulty is the fourteenth value; the fourth is the fixed text "normal".
  return Json::array({std::to_string(i.levelId), i.name, i.artist, "normal", "star", "0", i.songUrl, "100", i.imgUrl,
                      "", Fixed(i.bpm, 2), "0", std::to_string(i.lengthMs), i.difficulty, "0", "0", "1"});
}

std::vector<std::string> LevelFiles::Check(const Json& notes, const Json& terrain, int lengthMs,
                                           const DifficultyRules& rules) {
  std::vector<std::string> problems;
  auto fail = [&](const std::string& what) {
    // Problems beyond 20 are dropped, but the scan goes on. LevelBuilder reports just the first,
    // so the order of the tests decides which message is seen.
    if (problems.size() < 20) problems.push_back(what);
  };
  struct Point {
    int time, lane;
  };
  struct Block {
    int time, lane;
  };
  std::vector<Point> path;
  std::vector<Block> blocks;
  int previous = -1;
  try {
    if (!notes.is_array() || notes.empty()) fail("the note file has no rows");
    for (const Json& row : notes) {
      if (!row.is_array() || row.size() < 6) {
        fail("a note row has fewer than 6 cells");
        continue;
      }
      const int t = NumberParse::ParseInt(JsonText::CellText(row[0]));
      if (t < previous) fail("note rows are not sorted at " + std::to_string(t));
      if (t < 0 || t > lengthMs) fail("note row outside the song at " + std::to_string(t));
      previous = t;
      int obstacles = 0;
      for (int lane = 1; lane <= 5; ++lane) {
        const int type = NumberParse::ParseInt(JsonText::CellText(row[static_cast<size_t>(lane)]));
        if (type < 0 || type > 11) fail("unknown note type " + std::to_string(type));
        if (IsCatchable(type)) path.push_back({t, lane});
        if (IsObstacle(type)) {
          ++obstacles;
          // A moving obstacle counts towards a full row but is not held to one lane.
          if (!IsMovingObstacle(type)) blocks.push_back({t, lane});
        }
      }
      if (obstacles == 5) fail("obstacles block every lane at " + std::to_string(t));
    }
  } catch (const std::exception& e) {
    fail(std::string("unreadable note file: ") + e.what());
  }
  for (size_t k = 1; k < path.size(); ++k) {
    const int gap = path[k].time - path[k - 1].time;
    const int change = std::abs(path[k].lane - path[k - 1].lane);
    if (change > rules.maxJump || gap < rules.NeededGapMs(change))
      fail("note at " + std::to_string(path[k].time) + " lies " + std::to_string(change) +
           " lanes from the last one, " + std::to_string(gap) + " ms earlier");
  }
  for (const Block& b : blocks) {
    // Lanes the notes lead through from just before the obstacle to just after it.
    int lo = 6, hi = 0;
    // Starts at the last note before the margin, or at the first note if there is none, and stops
    // after the first one beyond it. With two notes, lane 2 at 10000 and lane 4 at 11000, an
    // obstacle at 10500 gives lo 2 and hi 4: lane 3 fails, lanes 1 and 5 pass. With no notes, lo 6
    // and hi 0 match no lane.
    size_t k = 0;
    while (k + 1 < path.size() && path[k + 1].time <= b.time - NotePlanner::kObstacleMarginMs) ++k;
    for (; k < path.size(); ++k) {
      lo = std::min(lo, path[k].lane);
      hi = std::max(hi, path[k].lane);
      if (path[k].time >= b.time + NotePlanner::kObstacleMarginMs) break;
    }
    if (b.lane >= lo && b.lane <= hi)
      fail("obstacle at " + std::to_string(b.time) + " on lane " + std::to_string(b.lane) +
           " stands in the notes' way");
  }
  try {
    if (!terrain.is_array() || terrain.size() < 2) {
      fail("the terrain file needs at least two rows");
    } else {
      int last = -1;
      for (const Json& row : terrain) {
        // at() throws on a row that is too short, and the catch below reports it as a problem.
        const int t = NumberParse::ParseInt(JsonText::CellText(row.at(0)));
        const int type = NumberParse::ParseInt(JsonText::CellText(row.at(1)));
        if (t < last) fail("terrain rows are not sorted at " + std::to_string(t));
        if (type < 1 || type > 5) fail("terrain row of type " + std::to_string(type));
        last = t;
      }
      if (NumberParse::ParseInt(JsonText::CellText(terrain.front().at(0))) != 0) fail("the road does not start at 0");
      // The match is exact: a road one millisecond short fails.
      if (last != lengthMs)
        fail("the road ends at " + std::to_string(last) + " ms, the song at " + std::to_string(lengthMs));
    }
  } catch (const std::exception& e) {
    fail(std::string("unreadable terrain file: ") + e.what());
  }
  return problems;
}

}  // namespace tempodash::tools::levelgen
