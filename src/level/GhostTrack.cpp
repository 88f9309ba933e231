/*
 * Add keeps the changes in time order with no two neighbours on the same lane, and LaneAt relies
 * on that order for its binary search. Encode writes times as differences, which Decode adds up
 * again while checking the same limits.
 */
#include "level/GhostTrack.h"

#include <algorithm>
#include <charconv>

namespace tempodash {

namespace {
constexpr const char* kPrefix = "v1";
}

void GhostTrack::Add(int32_t timeMs, int lane) {
  if (lane < 1 || lane > 5 || timeMs < 0 || timeMs > kMaxTimeMs) return;
  while (!changes_.empty() && changes_.back().timeMs > timeMs) changes_.pop_back();
  if (!changes_.empty() && changes_.back().lane == lane) return;
  if (changes_.size() >= kMaxChanges) return;
  changes_.push_back({timeMs, lane});
}

int GhostTrack::LaneAt(int32_t timeMs) const {
  if (changes_.empty()) return 3;
  auto after = std::upper_bound(changes_.begin(), changes_.end(), timeMs,
                                [](int32_t t, const Change& c) { return t < c.timeMs; });
  // The change before the first later one applies: with changes at 0 and 1200, time 1200 already
  // gives the second.
  return after == changes_.begin() ? changes_.front().lane : std::prev(after)->lane;
}

std::string GhostTrack::Encode() const {
  std::string out = kPrefix;
  int32_t last = 0;
  for (const Change& c : changes_) {
    // Lane 3 at 0 and lane 4 at 1200 give "v1,0.3,1200.4".
    out += ',' + std::to_string(c.timeMs - last) + '.' + std::to_string(c.lane);
    last = c.timeMs;
  }
  return out;
}

std::optional<GhostTrack> GhostTrack::Decode(const std::string& text) {
  if (text.size() > kMaxChars || text.rfind(kPrefix, 0) != 0) return std::nullopt;
  GhostTrack track;
  // Skips the two characters of kPrefix; change both together.
  const char* p = text.data() + 2;
  const char* end = text.data() + text.size();
  int64_t time = 0;
  while (p != end) {
    if (*p != ',' || track.changes_.size() >= kMaxChanges) return std::nullopt;
    ++p;
    int32_t delta = -1;
    auto [q, ec] = std::from_chars(p, end, delta);
    if (ec != std::errc() || delta < 0 || q == end || *q != '.' || q + 1 == end) return std::nullopt;
    // One digit only: in ".12" the 2 is then met where a comma must stand, and the text is
    // refused.
    const int lane = q[1] - '0';
    p = q + 2;
    // The 64-bit sum cannot overflow before the limit check.
    time += delta;
    if (lane < 1 || lane > 5 || time > kMaxTimeMs) return std::nullopt;
    if (!track.changes_.empty() && track.changes_.back().lane == lane) return std::nullopt;
    track.changes_.push_back({static_cast<int32_t>(time), lane});
  }
  if (track.changes_.empty()) return std::nullopt;
  return track;
}

}  // namespace tempodash
