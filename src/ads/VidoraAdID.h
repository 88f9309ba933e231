#pragma once
// The second ad network's ids, from the build settings: a game id and a
// rewarded and an interstitial placement for each phone platform.
#include <string>

namespace tempodash {

struct VidoraAdID {
  struct Platform {
    std::string gameId;
    std::string rewardedId;
    std::string interstitialId;
  };
  Platform android;
  Platform ios;

  static const VidoraAdID& Get();
};

}  // namespace tempodash
