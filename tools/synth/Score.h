#pragma once
// The notes of a composed song, one list per track, and where its sections lie.
#include <vector>

#include "tools/synth/DrumKit.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/SongDesign.h"

namespace tempodash::tools::synth {

struct SectionTime {
  Section kind;
  double start, end;  // seconds
};

struct Score {
  std::vector<NoteEvent> lead, pad, bass, arp;
  std::vector<DrumHit> drums;
  std::vector<double> kicks;
  std::vector<SectionTime> sections;
  double length = 0;  // seconds, including the final ring-out
};

}  // namespace tempodash::tools::synth
