#pragma once
// Practice: a run that starts at a section of its song and may play the whole
// song slower. The plan is armed before the run's scene is raised (by the
// practice panel, the restart key or the headless runner) and taken by the
// run controller when the song is raised; a practice run credits nothing to
// the player's record. Sections come from the level's own terrain: the road's
// pieces grouped into runs of several seconds.
#include <string>
#include <vector>

#include "level/TerrainData.h"

namespace tempodash {

class Practice {
 public:
  struct Plan {
    bool on = false;
    double from = 0.0;  // song seconds the section starts at
    float rate = 1.0f;  // song seconds per second of play
    std::string song;
  };
  struct Section {
    double start = 0.0;  // song seconds
    std::string name;  // "0:00", "0:32", ...
  };

  // The speeds the panel offers, fastest first.
  static constexpr float kRates[] = {1.0f, 0.85f, 0.7f};
  // The car starts this long (song time) before the section, on a road
  // cleared of everything before the section, so that no note comes at once.
  static constexpr double kLeadIn = 1.0;
  // Pieces are grouped until a section lasts at least this long.
  static constexpr double kMinSection = 8.0;

  static void Arm(const Plan& plan);
  // The armed plan, once; a run raised without one is a normal run.
  static Plan Take();
  // The plan of the run under way (its restart goes back to it).
  static const Plan& Current();
  static void SetCurrent(const Plan& plan);
  static void Clear();

  // The sections of a level whose song lasts `endMs`: the first at 0:00,
  // then at pieces' starts, each at least kMinSection long, none in the last
  // few seconds of the song.
  static std::vector<Section> Sections(const std::vector<TerrainData>& terrain, int endMs);
  // The same from a song's terrain file on the device (just 0:00 when it has none yet).
  static std::vector<Section> SectionsOfSong(const std::string& songName, int endMs);
  // "m:ss".
  static std::string TimeName(double seconds);
  // Where the car starts for a section at `from`.
  static double RunStart(double from) { return from > kLeadIn ? from - kLeadIn : 0.0; }
};

}  // namespace tempodash
