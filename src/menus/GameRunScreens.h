#pragma once
// The screens' answers to the run's typed requests (RunScreens): the
// level-download panel starts the run's song over, the settings take their
// in-run form, and the way home loads the main scene and then shows the tip.
// The game's composition root hands one to RunPanels at start-up.
#include "level/RunScreens.h"

namespace tempodash {

class GameRunScreens : public RunScreens {
 public:
  void PrepareDownload(UIBase& panel, const SongData& song, const std::string& mode) override;
  void PrepareRunSettings(UIBase& panel) override;
  void ReturnHome(const std::string& tip, float seconds) override;
};

}  // namespace tempodash
