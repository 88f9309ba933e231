#pragma once
// A panel that shows one song's standings (the leaderboard). The song rows and
// the daily challenge open UIType::RANK and hand the shown panel their song
// through this, without naming the leaderboard's class.
#include <memory>

namespace tempodash {

class SongData;

class ISongBoard {
 public:
  virtual ~ISongBoard() = default;
  virtual void ShowSong(const std::shared_ptr<SongData>& song) = 0;
};

}  // namespace tempodash
