#pragma once
// Scales, diatonic chords and voicings in one key.
#include <vector>

#include "tools/synth/SongDesign.h"

namespace tempodash::tools::synth {

class Harmony {
 public:
  Harmony(int root, Mode mode) : root_(root), mode_(mode) {}
  // MIDI note of scale degree `degree` (0 = tonic at `root`, 7 = an octave up, may be negative).
  int Note(int degree) const;
  // Degrees of the chord built on `chordDegree`: triad, plus the seventh when asked.
  std::vector<int> ChordDegrees(int chordDegree, bool seventh) const;
  // The chord's notes in close position inside [low, low + 12).
  std::vector<int> Voicing(int chordDegree, bool seventh, int low) const;
  // The chord's root placed inside [low, low + 12).
  int BassNote(int chordDegree, int low) const;
  // The chord tone degree nearest to `degree` (ties go down).
  int NearestChordTone(int degree, int chordDegree) const;

 private:
  int root_;
  Mode mode_;
};

}  // namespace tempodash::tools::synth
