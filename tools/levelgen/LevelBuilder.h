#pragma once
// The whole making of a level from decoded audio: analysis, road, notes, the
// generator's own rule check, then autoplay rounds that mend every spot the
// bot fails, until the bot wins without a miss. `levelgen` and the song
// import both run it; the import runs it on a worker thread, so it reports
// its progress through a callback and keeps no state of its own.
#include <functional>
#include <string>
#include <vector>

#include "core/JsonText.h"
#include "tools/levelgen/AudioDecoder.h"
#include "tools/levelgen/BeatAnalyzer.h"
#include "tools/levelgen/LevelFiles.h"

namespace tempodash::tools::levelgen {

struct LevelRequest {
  SongRecordInfo info;  // name, level id, artist, difficulty; bpm and length are filled in
  BeatModel model = BeatModel::Tracked;
};

struct BuiltLevel {
  Json notes, terrain, record;
  AudioAnalysis analysis;
  int rows = 0, objects = 0, pieces = 0, repairs = 0;
};

class LevelBuilder {
 public:
  static constexpr int kMaxRepairs = 30;
  // Called with the share done, 0..1, and what is being done.
  using Progress = std::function<void(double, const std::string&)>;
  // False with `error` set when no winnable level could be made.
  static bool Build(const MonoAudio& audio, const LevelRequest& request, BuiltLevel& out, std::string& error,
                    const Progress& progress = nullptr);
};

}  // namespace tempodash::tools::levelgen
