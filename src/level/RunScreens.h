#pragma once
// What the run asks of the game's screens beyond showing a panel by id: the
// level-download panel set up to start this run's song over, the settings in
// their in-run form, and the way home from a level that cannot be driven. The
// run knows only this interface; the screens implement it, and the game's
// composition root hands the implementation to RunPanels once at start-up.
#include <string>

namespace tempodash {

class SongData;
class UIBase;

class RunScreens {
 public:
  virtual ~RunScreens() = default;
  // `panel` is the level-download panel just shown for the run.
  virtual void PrepareDownload(UIBase& panel, const SongData& song, const std::string& mode) = 0;
  // `panel` is the settings panel just shown over the paused run.
  virtual void PrepareRunSettings(UIBase& panel) = 0;
  // Loads the main scene, then shows `tip` for `seconds`.
  virtual void ReturnHome(const std::string& tip, float seconds) = 0;
};

}  // namespace tempodash
