#pragma once
// Finds the beats of a recording from its onset curve (how much the spectrum
// rises at each hop), for music from 60 to 200 BPM whose tempo may change.
//
// The metrical level is chosen among several hypotheses: the peaks of the
// curve's autocorrelation and their half, double, two-thirds and three-halves.
// Each hypothesis is followed through the song (a tempogram of 8-second
// windows lets its period drift and change), its beats are tracked by dynamic
// programming (a beat on a strong onset, about one local period after the
// previous beat), and the hypothesis is scored by how much of the onset
// strength its beats take beyond chance, how few of its beats fall on nothing,
// and a prior that favours 90 to 160 BPM. The beat phase thus comes from the
// strongest onsets.
#include <vector>

namespace tempodash::tools::levelgen {

struct TempoSpan {
  double start;  // seconds
  double bpm;
};

struct TempoTrack {
  std::vector<double> beats;  // seconds, ascending
  std::vector<TempoSpan> tempi;  // one span per steady stretch, from the first beat
  double bpm = 0;  // the song's main tempo (median beat spacing)
};

class TempoTracker {
 public:
  // `curve`: onset strength per hop of `hopSeconds`.
  static TempoTrack Track(const std::vector<float>& curve, double hopSeconds);
  // Score of one beat list against the curve (exposed for tests).
  static double Score(const std::vector<float>& curve, double hopSeconds, const std::vector<double>& beats);
};

}  // namespace tempodash::tools::levelgen
