#pragma once
// Brings the player's own song into the game: decodes the file (MP3, WAV, OGG
// or FLAC), makes a level the autoplay bot wins without a miss, and stores it
// as the game stores a downloaded song: the encrypted level files in the data
// folder's Level/, the audio beside them, and a record in the stored song list.
//
// Player songs ("Mine") take level ids from kFirstMineLevelId on. Their names
// come from the title tag or the file name, cut down to letters, digits, '_'
// and '-', so no name can lead a path out of its folder. Every file is written
// to a temporary name first and renamed at the end, the song list last: a
// failed or interrupted import leaves no half-made song in the list.
//
// It keeps no state between calls and touches no scene, so a window can run
// it on a worker thread and show its progress; the headless `--import` runs it
// directly.
#include <functional>
#include <string>
#include <vector>

#include "core/JsonText.h"
#include "data/SongData.h"

namespace tempodash {

class SongImporter {
 public:
  static constexpr int kFirstMineLevelId = SongData::kFirstMineLevelId;
  static constexpr double kMinSeconds = 10.0;
  static constexpr double kMaxSeconds = 15.0 * 60.0;
  static constexpr long long kMaxFileBytes = 300ll * 1024 * 1024;

  struct Request {
    std::string path;
    std::string difficulty = "normal";
  };
  struct Result {
    bool ok = false;
    std::string error;  // a sentence for the player when not ok
    Json record;  // the song as --list-songs shows it, with its tempo spans
  };
  // Called with the share done (0..1) and what is being done.
  using Progress = std::function<void(double, const std::string&)>;

  // Needs the data folder set up (and, for the level check, the engine's
  // resources). Never throws.
  static Result Import(const Request& request, const Progress& progress = nullptr);
  static bool IsMine(int levelId) { return SongData::IsMine(levelId); }
  // The song name for a title or file stem: safe as a file name, never empty.
  static std::string SongNameFor(const std::string& text);
};

}  // namespace tempodash
