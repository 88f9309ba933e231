#pragma once
// The loading screen between choosing a song and playing it: it makes sure
// the song's audio, note file and terrain file are at hand (built in, on the
// device, or downloaded), then loads the game scene and hands the run its
// song. Callers show it through the panel manager and call InitData.
#include <string>

#include "data/SongData.h"
#include "ui/UIBase.h"

namespace tempodash {

class DownLoadPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/DownLoadPanel";

  // Starts preparing `song`; `difficulty` is the run's mode text ("normal",
  // "endless", "online").
  void InitData(const SongData& song, const std::string& difficulty);

  const SongData& curSong() const { return curSong_; }
  const std::string& songDifficulty() const { return songDifficulty_; }

 private:
  SongData curSong_;
  std::string songDifficulty_;
};

}  // namespace tempodash
