#pragma once
// The desktop's stand-in for the phone's vibrator. Each request is handed to
// the rumble hook, which the desktop front end sets to rumble a connected
// gamepad (without one nothing else happens), and recorded for tests: only
// the latest kKept requests are kept, as a run asks for one per caught note.
#include <cstddef>
#include <functional>
#include <vector>

namespace tempodash {

class Vibrator {
 public:
  static constexpr size_t kKept = 64;

  static void Vibrate(long milliseconds);
  // The latest requests, oldest first.
  static const std::vector<long>& Requests();
  static void ClearRequests();
  static void SetRumble(std::function<void(long milliseconds)> rumble);
};

}  // namespace tempodash
