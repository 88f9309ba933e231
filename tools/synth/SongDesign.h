#pragma once
// A song as data: tempo, key, harmony, groove, sounds and the order of its
// sections. The composer turns it into notes; nothing here is random except
// through `seed`.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/DrumKit.h"
#include "tools/synth/Instrument.h"

namespace tempodash::tools::synth {

enum class Section { Intro, Verse, Build, Drop, Break, Outro, Calm };
enum class Groove { FourFloor, Breakbeat, TwoStep, Pop, Lofi };
enum class Mode { Major, Minor, Dorian, Mixolydian };

struct SectionPlan {
  Section kind;
  int bars;
};

struct CoverStyle {
  uint32_t skyTop, skyBottom, accent, accent2;  // 0xRRGGBB
  int motif;  // which shape family the cover draws
};

struct SongDesign {
  std::string name;
  std::string keyName;  // for people: "A minor"
  double bpm = 120;
  int root = 57;  // MIDI note of the tonic, octave 3
  Mode mode = Mode::Minor;
  std::vector<int> progression;  // scale degrees (0 = tonic), one chord per `barsPerChord` bars
  int barsPerChord = 1;
  bool sevenths = false;
  Groove groove = Groove::FourFloor;
  float swing = 0.0f;  // 0 straight .. 1 full triplet feel
  float duck = 0.5f;  // sidechain depth on pads and bass
  int arpRate = 4;  // arpeggio notes per beat
  int leadOctave = 1;  // lead register above the tonic octave
  std::vector<SectionPlan> sections;
  Patch lead, pad, bass, arp;
  DrumTone drums;
  CoverStyle cover{};
  bool loops = false;  // a loop has no closing bar: its end runs into its start
  uint64_t seed = 1;
};

}  // namespace tempodash::tools::synth
