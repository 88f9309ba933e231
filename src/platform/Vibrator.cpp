/*
 * Keeps a bounded log of vibration requests and forwards each one to an optional hook.
 */
#include "platform/Vibrator.h"

namespace tempodash {

namespace {
struct State {
  std::vector<long> requests;
  std::function<void(long)> rumble;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Vibrator::Vibrate(long milliseconds) {
  std::vector<long>& kept = S().requests;
  // With 64 entries held, 64 - 64 + 1 = 1 is dropped, so the push brings the size back to 64.
  if (kept.size() >= kKept)
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kept.size() - kKept + 1));
  kept.push_back(milliseconds);
  if (S().rumble) S().rumble(milliseconds);
}

const std::vector<long>& Vibrator::Requests() { return S().requests; }
void Vibrator::ClearRequests() { S().requests.clear(); }
void Vibrator::SetRumble(std::function<void(long)> rumble) { S().rumble = std::move(rumble); }

}  // namespace tempodash
