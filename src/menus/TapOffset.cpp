/*
 * Reduces raw tap times to one signed lateness in a single pass and keeps nothing between calls:
 * errors are gathered in seconds, sorted, and their median rounded to milliseconds.
 */
#include "menus/TapOffset.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tempodash {

std::optional<int> TapOffset::EstimateMs(const std::vector<double>& taps, double firstClick, double beat, int clicks) {
  if (!(beat > 0.0) || clicks <= 0) return std::nullopt;
  std::vector<double> errors;
  std::set<long> used;
  for (double tap : taps) {
    if (!std::isfinite(tap)) continue;
    // With firstClick 1, beat 0.5 and 8 clicks, a tap at 2.6 gets k = 3 and an error of 0.1. The
    // clamp ties taps outside the track to its first or last click.
    const double k = std::clamp(std::round((tap - firstClick) / beat), 0.0, static_cast<double>(clicks - 1));
    const double error = tap - (firstClick + k * beat);
    if (std::fabs(error) > beat * 0.5) continue;
    if (!used.insert(static_cast<long>(k)).second) continue;
    errors.push_back(error);
  }
  if (static_cast<int>(errors.size()) < kMinTaps) return std::nullopt;
  std::sort(errors.begin(), errors.end());
  const size_t n = errors.size();
  const double median = n % 2 ? errors[n / 2] : (errors[n / 2 - 1] + errors[n / 2]) * 0.5;
  return static_cast<int>(std::lround(median * 1000.0));
}

}  // namespace tempodash
