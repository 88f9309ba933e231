#pragma once
// The desktop's stand-in for the phone's vibrator. Each request is recorded
// (tests read them) and handed to the rumble hook, which the desktop front end
// sets to rumble a connected gamepad; without one nothing else happens.
#include <functional>
#include <vector>

namespace tempodash {

class Vibrator {
 public:
  static void Vibrate(long milliseconds);
  static const std::vector<long>& Requests();
  static void ClearRequests();
  static void SetRumble(std::function<void(long milliseconds)> rumble);
};

}  // namespace tempodash
