#pragma once
// The desktop's stand-in for the second ad network's SDK, on the engine's
// clock: a placement's load answers after `loadSeconds` (filled or not), and
// a shown placement plays through DesktopAdPlayer; it completes when watched
// to the end and is skipped when closed before.
#include <set>
#include <string>
#include <vector>

#include "platform/DesktopAdPlayer.h"
#include "platform/SecondAdSdk.h"

namespace tempodash {

class DesktopSecondAdSdk : public SecondAdSdk {
 public:
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kVideoSeconds = 6.0f;

  // Finds the stand-in in `engine`, or installs one.
  static DesktopSecondAdSdk& Install(engine::Engine& engine);

  bool supported = true;
  float loadSeconds = kLoadSeconds;
  float videoSeconds = kVideoSeconds;
  bool fill = true;
  DesktopAdOutcome outcome = DesktopAdOutcome::Watched;
  bool overlay = false;

  bool IsSupported() const override { return supported; }
  void Initialize(const std::string& gameId, bool testMode, InitializationListener listener) override;
  void Load(const std::string& placementId, LoadListener listener) override;
  void Show(const std::string& placementId, ShowListener listener) override;
  void LateFrame() override;

  bool IsShowing() const { return player_.showing(); }
  bool IsLoaded(const std::string& placementId) const { return loaded_.count(placementId) > 0; }
  int LoadsStarted(const std::string& placementId) const;
  const std::string& gameId() const { return gameId_; }
  DesktopAdPlayer& player() { return player_; }

 private:
  struct PendingLoad {
    std::string placementId;
    LoadListener listener;
    float remaining;
    bool fill;
  };
  std::vector<PendingLoad> loads_;
  std::vector<std::string> loadLog_;
  std::set<std::string> loaded_;
  std::string gameId_;
  DesktopAdPlayer player_;
};

}  // namespace tempodash
