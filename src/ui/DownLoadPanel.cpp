/*
 * Keeps its own copies of the chosen song and mode text.
 */
#include "ui/DownLoadPanel.h"

namespace tempodash {

void DownLoadPanel::InitData(const SongData& song, const std::string& difficulty) {
  curSong_ = song;
  songDifficulty_ = difficulty;
}

}  // namespace tempodash
