/*
 * Turns scale degrees into MIDI notes and builds chords from them. Chords are stacked as degrees
 * first, then Note converts them through the mode's semitone table, and Into folds the results by
 * octaves into the wanted range.
 */
#include "tools/synth/Harmony.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tempodash::tools::synth {

namespace {

const std::array<int, 7>& Steps(Mode mode) {
  static const std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11};
  static const std::array<int, 7> minor{0, 2, 3, 5, 7, 8, 10};
  static const std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};
  static const std::array<int, 7> mixolydian{0, 2, 4, 5, 7, 9, 10};
  switch (mode) {
    case Mode::Major: return major;
    case Mode::Minor: return minor;
    case Mode::Dorian: return dorian;
    case Mode::Mixolydian: return mixolydian;
  }
  return major;
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int Mod(int a, int b) { return ((a % b) + b) % b; }

int Into(int note, int low) {
  while (note < low) note += 12;
  while (note >= low + 12) note -= 12;
  return note;
}

}  // namespace

// Floored division and a non-negative remainder keep degrees below the tonic in the scale: with
// root 60 in major, degree -1 gives 60 - 12 + 11 = 59.
int Harmony::Note(int degree) const { return root_ + 12 * FloorDiv(degree, 7) + Steps(mode_)[Mod(degree, 7)]; }

std::vector<int> Harmony::ChordDegrees(int chordDegree, bool seventh) const {
  std::vector<int> d{chordDegree, chordDegree + 2, chordDegree + 4};
  if (seventh) d.push_back(chordDegree + 6);
  return d;
}

std::vector<int> Harmony::Voicing(int chordDegree, bool seventh, int low) const {
  std::vector<int> notes;
  for (int d : ChordDegrees(chordDegree, seventh)) notes.push_back(Into(Note(d), low));
  // Folding can reorder the chord: root 60 in major, chord degree 4 and low 60 give 67, 71, 62,
  // sorted to 62, 67, 71.
  std::sort(notes.begin(), notes.end());
  return notes;
}

int Harmony::BassNote(int chordDegree, int low) const { return Into(Note(chordDegree), low); }

int Harmony::NearestChordTone(int degree, int chordDegree) const {
  // The lower candidate is tried first, which settles ties: over chord 0, degree 1 gives 0, while
  // degree 6 gives 7.
  for (int dist = 0; dist <= 3; ++dist)
    for (int cand : {degree - dist, degree + dist}) {
      int rel = Mod(cand - chordDegree, 7);
      if (rel == 0 || rel == 2 || rel == 4) return cand;
    }
  return degree;
}

}  // namespace tempodash::tools::synth
