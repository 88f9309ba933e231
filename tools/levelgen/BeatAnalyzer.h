#pragma once
// Finds a song's beat, tempo, onsets and loudness with aubio. A small hop
// (256 samples) keeps the tempo within a fraction of a beat per minute; the
// beat list is then regularised: gaps where the tracker lost the beat are
// filled, and the grid is extended back to the start and on to the end, so
// that every part of the song has beats to place notes on.
#include <vector>

#include "tools/levelgen/AudioDecoder.h"
#include "tools/levelgen/TempoTracker.h"

namespace tempodash::tools::levelgen {

struct Onset {
  double time;  // seconds
  float strength;  // loudness at the onset relative to the song's loud parts, 0..1+
};

struct AudioAnalysis {
  double seconds = 0;
  int lengthMs = 0;
  double bpm = 0;
  std::vector<double> beats;  // seconds, ascending, about one beat apart
  std::vector<Onset> onsets;
  std::vector<float> loudness;  // per beat, 0..1 relative to the song's loud parts, smoothed
  int downbeat = 0;  // index of the first beat that starts a bar (0..3)
  // Notes go on the heard onset nearest their beat, and a beat with no onset
  // near it gets none (set by the tracked analysis; the classic one keeps the grid).
  bool notesOnOnsets = false;
  std::vector<TempoSpan> tempi;  // the tempo of each steady stretch (one span for a song in steady time)
  // Beat index whose span [beat, next) holds `t`, or -1 before the first beat.
  int BeatAt(double t) const;
  bool IsDownbeat(int beatIndex) const { return beatIndex >= downbeat && (beatIndex - downbeat) % 4 == 0; }
};

// Classic: the tracker's beats laid on one steady grid, the analysis the
// built-in songs' levels were made with. Tracked: beats that follow the
// music's own tempo, changes included (TempoTracker), for recordings.
enum class BeatModel { Classic, Tracked };

class BeatAnalyzer {
 public:
  static constexpr unsigned kHop = 256;
  static constexpr unsigned kWindow = 1024;
  static AudioAnalysis Analyze(const MonoAudio& audio, BeatModel model = BeatModel::Tracked);
  // The beat list made regular (exposed for tests): median spacing, filled
  // gaps, extended to [0, seconds).
  static std::vector<double> Regularise(const std::vector<double>& raw, double seconds, double& period);
  // For a song in steady time: the period near `period` and the phase at which
  // the onsets line up best, and the even grid they give. False (grid left
  // empty) when the tracker's beats do not follow one steady grid.
  static bool SteadyGrid(const std::vector<Onset>& onsets, const std::vector<double>& rawBeats, double seconds,
                         double& period, std::vector<double>& grid);
};

}  // namespace tempodash::tools::levelgen
