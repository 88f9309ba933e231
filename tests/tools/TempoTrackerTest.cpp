// Tempo and beats of click tracks of known tempo: the metrical level, the
// phase, and a tempo that changes part-way.
#include <gtest/gtest.h>

#include <cmath>

#include "core/NumberParse.h"
#include "tools/levelgen/BeatAnalyzer.h"
#include "tools/levelgen/LevelBuilder.h"
#include "tools/synth/Rng.h"

namespace tempodash::test {
namespace {

using namespace tools::levelgen;

constexpr int kRate = 44100;

// A kick-like click on every beat, louder on the first of each bar, and a soft
// hi-hat tick between the beats, as a drummer plays it. Tempo `bpm1` until
// `change` seconds, then `bpm2`.
struct ClickTrack {
  MonoAudio audio;
  std::vector<double> beats;
};

ClickTrack Clicks(double bpm1, double bpm2, double change, double seconds) {
  ClickTrack c;
  c.audio.sampleRate = kRate;
  c.audio.samples.assign(static_cast<size_t>(seconds * kRate), 0.0f);
  tools::synth::Rng rng(7);
  auto hit = [&](double t, float gain, double freq, double decay) {
    const size_t at = static_cast<size_t>(t * kRate);
    for (size_t i = 0; i < static_cast<size_t>(0.08 * kRate) && at + i < c.audio.samples.size(); ++i) {
      const double x = static_cast<double>(i) / kRate;
      const double tone = std::sin(2.0 * 3.14159265 * freq * x) + 0.3 * (rng.Uniform() * 2.0 - 1.0);
      c.audio.samples[at + i] += static_cast<float>(gain * tone * std::exp(-x / decay));
    }
  };
  int n = 0;
  for (double t = 0.5; t < seconds - 0.2; ++n) {
    c.beats.push_back(t);
    const double period = 60.0 / (t < change ? bpm1 : bpm2);
    hit(t, n % 4 == 0 ? 0.8f : 0.6f, 90.0, 0.04);
    hit(t + period / 2.0, 0.15f, 6000.0, 0.01);
    t += period;
  }
  return c;
}

// Share of the true beats that have a found beat within 40 ms.
double Matched(const std::vector<double>& truth, const std::vector<double>& found, double from, double to) {
  int total = 0, hit = 0;
  for (double b : truth) {
    if (b < from || b > to) continue;
    ++total;
    auto it = std::lower_bound(found.begin(), found.end(), b - 0.04);
    hit += it != found.end() && *it <= b + 0.04;
  }
  return total ? static_cast<double>(hit) / total : 0.0;
}

TEST(TempoTracker, FindsTheTempoAndBeatsOfClickTracks) {
  struct Case {
    double bpm1, bpm2, change;
  };
  const Case cases[] = {{60, 60, 0}, {90, 90, 0}, {120, 120, 0}, {174, 174, 0}, {190, 190, 0}, {120, 150, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bpm1) + " -> " + std::to_string(c.bpm2));
    const ClickTrack track = Clicks(c.bpm1, c.bpm2, c.change, 60.0);
    const AudioAnalysis a = BeatAnalyzer::Analyze(track.audio, BeatModel::Tracked);
    // Away from the first seconds and the change, nearly every click has its beat.
    EXPECT_GE(Matched(track.beats, a.beats, 3.0, c.change > 0 ? c.change - 3.0 : 57.0), 0.95);
    if (c.change > 0) {
      EXPECT_GE(Matched(track.beats, a.beats, c.change + 5.0, 57.0), 0.95);
    }
    ASSERT_FALSE(a.tempi.empty());
    EXPECT_NEAR(a.tempi.front().bpm, c.bpm1, c.bpm1 * 0.02);
    EXPECT_NEAR(a.tempi.back().bpm, c.bpm2, c.bpm2 * 0.02);
    if (c.change == 0) {
      EXPECT_NEAR(a.bpm, c.bpm1, c.bpm1 * 0.01);
    }
  }
}

TEST(TempoTracker, NotesSitOnHeardHitsAndNeverInSilence) {
  // 60 s at 128 BPM with the band stopping from 25 s to 35 s.
  ClickTrack track = Clicks(128, 128, 0, 60.0);
  for (size_t i = 25 * kRate; i < 35 * kRate; ++i) track.audio.samples[i] = 0.0f;
  std::vector<double> heard;
  for (double b : track.beats)
    if (b < 25.0 || b >= 35.0) heard.push_back(b);
  for (const char* difficulty : {"easy", "normal", "hard"}) {
    SCOPED_TRACE(difficulty);
    LevelRequest request;
    request.info.name = "Clicks";
    request.info.difficulty = difficulty;
    BuiltLevel level;
    std::string error;
    ASSERT_TRUE(LevelBuilder::Build(track.audio, request, level, error)) << error;
    int notes = 0, onBeat = 0;
    for (const Json& row : level.notes) {
      const double t = NumberParse::ParseInt(JsonText::CellText(row[0])) / 1000.0;
      bool catchable = false;
      for (size_t lane = 1; lane <= 5; ++lane) {
        const int type = NumberParse::ParseInt(JsonText::CellText(row[lane]));
        catchable = catchable || type == 1 || type == 2;
      }
      if (!catchable) continue;
      ++notes;
      EXPECT_FALSE(t > 25.1 && t < 35.0) << "a note in the silence at " << t;
      // Beats and the soft ticks halfway between them are what a listener hears.
      auto near = [&](double x) { return std::fabs(x - t) <= 0.05; };
      const double half = 30.0 / 128.0;
      onBeat += std::any_of(heard.begin(), heard.end(), [&](double b) { return near(b) || near(b + half); });
    }
    ASSERT_GT(notes, 40);
    EXPECT_GE(static_cast<double>(onBeat) / notes, 0.98);
  }
}

}  // namespace
}  // namespace tempodash::test
