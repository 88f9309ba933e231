/*
 * Keeps a token bucket per address behind a mutex: Allow refills it for the time since the
 * address's last call, up to the burst, then takes one token or refuses.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace tempodash::server {

namespace {
constexpr size_t kMaxAddresses = 100000;
}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
  if (perSecond_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kMaxAddresses) {
    // Addresses whose bucket has refilled hold no information: forget them.
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      double seconds = std::chrono::duration<double>(now - it->second.last).count();
      it = it->second.tokens + seconds * perSecond_ >= burst_ ? buckets_.erase(it) : std::next(it);
    }
  }
  auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!added) {
    double seconds = std::chrono::duration<double>(now - b.last).count();
    // At 20 per second and a burst of 100, an empty bucket holds 10 after half a second.
    b.tokens = std::min(burst_, b.tokens + seconds * perSecond_);
    b.last = now;
  }
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

}  // namespace tempodash::server
