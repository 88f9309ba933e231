// The listening check: fabricated recordings where we know exactly where the
// song sits and when each note sound went off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tools/AudioSync.h"

namespace tempodash::test {
namespace {

using tools::AudioSync;
using tools::SyncCue;
using tools::SyncLimits;
using tools::SyncOptions;
using tools::SyncReport;

constexpr int kRate = 44100;

// Music-like noise: a fixed random sequence under a beat-shaped envelope.
std::vector<float> Song(double seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  uint32_t state = 12345;
  for (size_t i = 0; i < s.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    const double beat = std::fmod(static_cast<double>(i) / kRate, 0.5);
    s[i] = static_cast<float>(((state >> 8) / 16777216.0 - 0.5) * (0.2 + 0.6 * std::exp(-beat * 8.0)));
  }
  return s;
}

// A short click that decays, like the note sound.
std::vector<float> Click() {
  std::vector<float> c(static_cast<size_t>(0.1 * kRate));
  for (size_t i = 0; i < c.size(); ++i)
    c[i] = static_cast<float>(std::sin(i * 2.0 * M_PI * 1800.0 / kRate) * std::exp(-static_cast<double>(i) / 900.0));
  return c;
}

struct Heard {
  double cue;
  double delay;  // seconds after the cue that the click went off; NAN: never
};

// `lead` of quiet, then the song (at 0.6, as a volume setting would), with
// the song moved forward by `jump` from song time `jumpAt` on, and clicks.
std::vector<float> Record(const std::vector<float>& song, double lead, const std::vector<Heard>& heard,
                          double jumpAt = 1e9, double jump = 0.0) {
  const size_t offset = static_cast<size_t>(lead * kRate);
  std::vector<float> rec(offset + song.size() + kRate, 0.0f);
  for (size_t i = 0; i < offset; ++i) rec[i] = 0.001f * static_cast<float>(std::sin(i * 0.37));
  const size_t jumpSample = static_cast<size_t>(std::min(jumpAt, 1e6) * kRate);
  const size_t skip = static_cast<size_t>(jump * kRate);
  for (size_t i = 0; i < song.size(); ++i) {
    const size_t from = i < jumpSample ? i : i + skip;
    if (from < song.size()) rec[offset + i] += 0.6f * song[from];
  }
  const auto click = Click();
  for (const Heard& h : heard) {
    if (std::isnan(h.delay)) continue;
    const size_t at = offset + static_cast<size_t>(std::llround((h.cue + h.delay) * kRate));
    for (size_t k = 0; k < click.size() && at + k < rec.size(); ++k) rec[at + k] += click[k];
  }
  return rec;
}

SyncOptions Options() {
  SyncOptions o;
  o.searchSeconds = 3.0;
  o.stepSeconds = 2.0;
  return o;
}

TEST(AudioSyncTest, FindsTheSongToTheSampleAndEachNoteSoundsOffsetFromItsNote) {
  const auto song = Song(12.0);
  const std::vector<Heard> heard = {{1.0, 0.0}, {2.5, 0.012}, {4.0, -0.008}, {6.25, 0.030}, {9.0, NAN}};
  const double lead = 1.2345;
  const auto rec = Record(song, lead, heard);
  std::vector<SyncCue> cues;
  for (const Heard& h : heard) cues.push_back({h.cue, 0});
  SyncReport report;
  std::string error;
  ASSERT_TRUE(AudioSync::Analyse(rec, song, {Click()}, cues, Options(), report, error)) << error;
  EXPECT_GE(report.windows.size(), 5u);
  EXPECT_NEAR(report.offsetMin, lead, 1.0 / kRate);
  EXPECT_NEAR(report.offsetMax, lead, 1.0 / kRate);
  EXPECT_EQ(report.cuesChecked, 5);
  ASSERT_EQ(report.hits.size(), 4u) << "the cue that never sounded is not heard";
  for (size_t i = 0; i < report.hits.size(); ++i) {
    EXPECT_DOUBLE_EQ(report.hits[i].cueTime, heard[i].cue);
    EXPECT_NEAR(report.hits[i].error, heard[i].delay, 1.5 / kRate) << heard[i].cue;
  }
  EXPECT_NE(report.Verdict(SyncLimits{}), "") << "one note sound in five missing is not in step";
  SyncLimits lenient;
  lenient.minHeardShare = 0.75;
  EXPECT_EQ(report.Verdict(lenient), "");
}

TEST(AudioSyncTest, AJumpOfTheMusicAndASongThatIsNotThereAreCaught) {
  const auto song = Song(12.0);
  SyncReport report;
  std::string error;
  // A small jump, and one as large as the run's own music correction makes.
  for (double jump : {0.05, 0.4}) {
    const auto jumped = Record(song, 0.5, {}, 6.0, jump);
    ASSERT_TRUE(AudioSync::Analyse(jumped, song, {}, {}, Options(), report, error)) << error;
    EXPECT_NEAR((report.offsetMax - report.offsetMin) * 1000.0, jump * 1000.0, 0.1) << jump;
    EXPECT_GE(report.windows.size(), 5u) << "the stretches after the jump are still found";
    EXPECT_NE(report.Verdict(SyncLimits{}).find("moved by"), std::string::npos);
  }

  std::vector<float> other = Song(20.0);
  std::vector<float> noise(other.begin() + 3 * kRate, other.begin() + 6 * kRate);
  std::reverse(noise.begin(), noise.end());
  EXPECT_FALSE(AudioSync::Analyse(noise, song, {}, {}, Options(), report, error));
  EXPECT_EQ(error, "the song was not found in the recording");
}

TEST(AudioSyncTest, ASongOfRepeatedBarsWithALoudSoundOverItsStartIsPlacedWhereItBegins) {
  // Eight seconds of one 0.5 s bar, then the rest: one bar later matches as
  // well as the true place, and the start is covered as the game's start sound covers it.
  auto song = Song(14.0);
  for (size_t i = kRate / 2; i < 8u * kRate; ++i) song[i] = song[i % (kRate / 2)];
  auto rec = Record(song, 0.8, {});
  const auto click = Click();
  for (size_t k = 0; k < click.size(); ++k) rec[static_cast<size_t>(0.8 * kRate) + k] += 0.5f * click[k];
  SyncReport report;
  std::string error;
  ASSERT_TRUE(AudioSync::Analyse(rec, song, {}, {}, Options(), report, error)) << error;
  EXPECT_NEAR(report.offsetMin, 0.8, 1.0 / kRate);
  EXPECT_NEAR(report.offsetMax, 0.8, 1.0 / kRate);
}

}  // namespace
}  // namespace tempodash::test
