// The tap test's estimate: the median lateness of the taps that belong to a
// click, whatever a few stray, doubled or missing taps do.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/TimingOffsets.h"
#include "engine/io/PlayerPrefs.h"
#include "menus/TapOffset.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {
namespace {

constexpr double kFirst = 1.0, kBeat = 0.5;
constexpr int kClicks = 10;

// Puts tap k on click k, shifted by its value in milliseconds, negative for early; a second value
// of 40 gives 1.0 + 0.5 + 0.04 = 1.54.
std::vector<double> Taps(std::initializer_list<double> lateMs) {
  std::vector<double> taps;
  int k = 0;
  for (double ms : lateMs) taps.push_back(kFirst + kBeat * k++ + ms / 1000.0);
  return taps;
}

TEST(TapOffsetTest, EstimatesTheMedianLatenessOfTheTapsThatBelongToAClick) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The 240 ms stray is still inside half a beat, so the median has to absorb it: the middle two
  // of six are both 40.
  const struct {
    const char* what;
    std::vector<double> taps;
    // Empty means no estimate, which is distinct from an estimate of 0 ms.
    std::optional<int> ms;
  } cases[] = {
      {"steadily 40 ms late", Taps({40, 40, 40, 40, 40, 40, 40, 40, 40, 40}), 40},
      {"around 40 ms late", Taps({30, 50, 41, 39, 45, 35, 40, 38, 42, 60}), 40},
      {"early", Taps({-20, -25, -20, -15, -20}), -20},
      {"one stray tap does not move it", Taps({40, 40, 40, 240, 40, 40}), 40},
      {"taps off by more than half a beat are left out",
       {kFirst - 0.3, kFirst + 0.04, kFirst + 0.54, kFirst + 1.04, kFirst + 1.54, kFirst + kBeat * 9 + 0.3},
       40},
      {"a second tap on a click is left out",
       {kFirst + 0.04, kFirst + 0.2, kFirst + 0.54, kFirst + 1.04, kFirst + 1.54},
       40},
      {"an even count takes the middle two", Taps({10, 20, 30, 40}), 25},
      {"too few taps", Taps({40, 40, 40}), std::nullopt},
      {"no taps", {}, std::nullopt},
      {"unreadable taps", {nan, nan, nan, nan, nan}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TapOffset::EstimateMs(c.taps, kFirst, kBeat, kClicks), c.ms);
  }
  // Four taps are enough in the table above, so the zero beat alone accounts for the missing
  // estimate.
  EXPECT_EQ(TapOffset::EstimateMs(Taps({40, 40, 40, 40}), kFirst, 0.0, kClicks), std::nullopt) << "no beat";
}

TEST(TimingOffsetsTest, StartAtZeroAndStayWithinTheLimitInTheRecord) {
  GameHost host;
  EXPECT_EQ(TimingOffsets::AudioMs(), 0);
  EXPECT_EQ(TimingOffsets::VisualMs(), 0);
  TimingOffsets::SetAudioMs(40);
  TimingOffsets::SetVisualMs(-12);
  EXPECT_EQ(TimingOffsets::AudioMs(), 40);
  EXPECT_EQ(TimingOffsets::VisualMs(), -12);
  TimingOffsets::SetAudioMs(5000);
  EXPECT_EQ(TimingOffsets::AudioMs(), TimingOffsets::kLimitMs);
  // Writing the key directly bypasses the setter, so this passes only if reading applies the limit
  // too, here on the negative side.
  engine::PlayerPrefs::SetInt(TimingOffsets::kVisualKey, -99999);  // edited outside the game
  EXPECT_EQ(TimingOffsets::VisualMs(), -TimingOffsets::kLimitMs);
}

}  // namespace
}  // namespace tempodash::test
