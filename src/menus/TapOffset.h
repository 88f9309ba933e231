#pragma once
// How late a player taps along a steady click track: each tap is matched
// with the nearest click, taps more than half a beat from every click (and a
// second tap on the same click) are left out, and the median of what is left
// is the player's lateness. The median keeps one stray tap from moving it.
#include <optional>
#include <vector>

namespace tempodash {

class TapOffset {
 public:
  // Fewer usable taps than this give no estimate.
  static constexpr int kMinTaps = 4;

  // Clicks at firstClick + k * beat for k in 0..clicks-1 (seconds); taps in
  // seconds on the same clock. The lateness in whole milliseconds (negative:
  // early), or nothing when too few taps are usable.
  static std::optional<int> EstimateMs(const std::vector<double>& taps, double firstClick, double beat, int clicks);
};

}  // namespace tempodash
