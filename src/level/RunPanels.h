#pragma once
// The screens a run opens (revive, results, settings, level download), asked
// for by id. Every request is recorded, handed to the listener when one is set
// (the headless runner answers a revive request as the revive panel would),
// and passed on to the panel manager when it has a template for the id, unless
// screens are switched off (a runner that answers the run itself: the results
// screen would write the player's record). The requests that need a screen's
// own set-up go through the typed calls, which hand the shown panel to the
// screens' side (RunScreens) without the run naming a screen.
#include <functional>
#include <string>
#include <vector>

#include "ui/UIType.h"

namespace tempodash {

class RunScreens;
class SongData;
class UIBase;

class RunPanels {
 public:
  // The panel shown, or null (no template, or screens off).
  static UIBase* Show(UIType type, bool animation);
  static void HideAll(bool animation);
  // The level-download panel, set to start `song` over in `mode`.
  static void ShowDownload(const SongData& song, const std::string& mode);
  // The settings in their run form (restart and home).
  static void ShowRunSettings();
  // To the main view, with a tip once it is there (screens on only).
  static void ReturnHome(const std::string& tip, float seconds);
  // The screens' side of the typed requests; kept across Reset.
  static void SetScreenSide(RunScreens* screens) { screenSide_ = screens; }
  // Ids asked for since the last Reset, in order.
  static const std::vector<UIType>& Requested() { return requested_; }
  static bool WasRequested(UIType type);
  static void SetListener(std::function<void(UIType)> listener) { listener_ = std::move(listener); }
  // Whether requests reach the panel manager (on after Reset).
  static void SetScreens(bool on) { screens_ = on; }
  static bool Screens() { return screens_; }
  static void Reset();

 private:
  static inline std::vector<UIType> requested_;
  static inline std::function<void(UIType)> listener_;
  static inline bool screens_ = true;
  static inline RunScreens* screenSide_ = nullptr;
};

}  // namespace tempodash
