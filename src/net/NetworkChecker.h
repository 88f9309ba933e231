#pragma once
// Probes the connection for real: a HEAD request to the probe address (a
// setting; by default the content server's version file, so an offline
// desktop asks only the game's own server) with a 10-second time-out. The answer comes later, once, through
// the callback; a time-out or any failure counts as not connected.
#include <functional>

#include "engine/time/Routine.h"

namespace tempodash {

class NetworkChecker {
 public:
  static constexpr int kTimeOutSeconds = 10;
  // A routine: start it on the behaviour that wants the answer.
  static engine::Routine CheckGoogleConnectivity(std::function<void(bool)> onComplete);
};

}  // namespace tempodash
