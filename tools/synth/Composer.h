#pragma once
// Turns a song's data into notes. Each bar asks what its section plays:
// intros open with pads and a filtered arpeggio, verses bring the groove, bass
// and a sparse melody, build-ups roll the snare faster and lift a noise riser
// into the drop, drops play the dense hook over the full groove, breaks fall
// back to pads, and the outro thins out to a last chord. Melodies are
// two-bar motifs made once per song (seeded) and fitted to each bar's chord,
// so the tune repeats like a tune and still follows the harmony.
#include <vector>

#include "tools/synth/Harmony.h"
#include "tools/synth/Rng.h"
#include "tools/synth/Score.h"
#include "tools/synth/SongDesign.h"

namespace tempodash::tools::synth {

class Composer {
 public:
  explicit Composer(const SongDesign& design);
  Score Compose() const;
  double BarSeconds() const { return beat_ * 4.0; }

 private:
  struct MotifNote {
    int slot;  // sixteenth within the two bars, 0..31
    int len;  // sixteenths
    int step;  // scale steps from the previous note
  };
  using Motif = std::vector<MotifNote>;

  struct Bar {
    Section kind;
    double start;  // seconds
    int index;  // bar within its section
    int sectionBars;
    int chord;  // scale degree of this bar's chord
    bool chordStarts;  // the chord changes here
    int songBar;
  };

  Motif MakeMotif(Rng& rng, bool dense) const;
  double At(const Bar& bar, double beatPos) const;
  void AddDrum(Score& s, const Bar& bar, double beatPos, Drum drum, float vel, Rng& rng) const;
  void Drums(Score& s, const Bar& bar, bool lastBar, Rng& rng) const;
  void GrooveBar(Score& s, const Bar& bar, bool full, float vel, Rng& rng) const;
  void Bass(Score& s, const Bar& bar) const;
  void Pad(Score& s, const Bar& bar, bool lastBar) const;
  void Arp(Score& s, const Bar& bar, int& arpStep) const;
  void Lead(Score& s, const Bar& bar, const Motif& motif, int& degree) const;

  const SongDesign& design_;
  Harmony harmony_;
  double beat_;
  std::vector<int> arpPattern_;
};

}  // namespace tempodash::tools::synth
