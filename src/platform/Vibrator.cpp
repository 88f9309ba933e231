/*
 * Keeps the recorded durations and the rumble hook in one function-local static, built on first
 * use. A request is recorded before the hook runs, and clearing the record leaves the hook set.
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
  S().requests.push_back(milliseconds);
  if (S().rumble) S().rumble(milliseconds);
}

const std::vector<long>& Vibrator::Requests() { return S().requests; }
void Vibrator::ClearRequests() { S().requests.clear(); }
void Vibrator::SetRumble(std::function<void(long)> rumble) { S().rumble = std::move(rumble); }

}  // namespace tempodash
