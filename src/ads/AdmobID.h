#pragma once
// The primary ad network's ids, from the build settings: the app id and, for
// each format, an automatic unit and a unit per tier. Every load uses the
// automatic unit of its format; the tier units are kept for deployments that
// serve tiers again.
#include <string>

namespace tempodash {

struct AdmobID {
  struct Units {
    std::string autoId;
    std::string high;
    std::string mid;
    std::string low;
  };
  std::string appId;
  Units interstitial;
  Units rewarded;

  static const AdmobID& Get();
};

}  // namespace tempodash
