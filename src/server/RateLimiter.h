#pragma once
// Requests per client address: a bucket of `burst` requests refilled at
// `perSecond`, so a player's bursts at start-up pass and a flood does not.
// Thread-safe. Each server counts on its own; behind a load balancer the
// limit applies per server.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tempodash::server {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  // perSecond <= 0: no limit.
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}
  bool Allow(const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point last;
  };
  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace tempodash::server
