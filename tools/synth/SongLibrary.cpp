/*
 * Holds the built-in songs and the menu theme as plain data. Small functions build patches and
 * drum tones by value, and the song builders combine them with tempo, key, chords and section
 * order, so adjusting a patch inside one song leaves the others alone. The public functions build
 * this data on first use and afterwards hand out references to the same constant objects.
 */
#include "tools/synth/SongLibrary.h"

namespace tempodash::tools::synth {

namespace {

// ---- Sounds shared by several songs ----

Patch SuperSawLead(float cutoff) {
  // Each patch function sets only what differs from the Patch defaults, so changing a default
  // there changes these sounds as well.
  Patch p;
  p.wave1 = Wave::Saw;
  p.unison = 5;
  p.spread = 24.0f;
  p.width = 0.6f;
  p.cutoff = cutoff;
  p.envAmount = 2600.0f;
  // Envelope values are attack, decay, sustain, release. For a cutoff of 1800 Hz the filter opens
  // to 4400 Hz and settles at 2450 Hz, a quarter of the envelope amount.
  p.filterEnv = {0.005, 0.35, 0.25, 0.3};
  p.amp = {0.01, 0.3, 0.75, 0.25};
  p.vibratoRate = 5.5f;
  p.vibratoCents = 12.0f;
  p.gain = 0.26f;
  return p;
}

Patch SquareLead() {
  Patch p;
  p.wave1 = Wave::Square;
  p.wave2 = Wave::Saw;
  p.level2 = 0.45f;
  p.detune2 = 8.0f;
  p.cutoff = 1500.0f;
  p.envAmount = 2400.0f;
  p.filterEnv = {0.003, 0.25, 0.3, 0.2};
  p.amp = {0.006, 0.25, 0.7, 0.2};
  p.vibratoRate = 6.0f;
  p.vibratoCents = 10.0f;
  p.gain = 0.22f;
  return p;
}

Patch Bell(float ratio, float index) {
  Patch p;
  p.wave1 = Wave::Sine;
  // A whole-number ratio keeps the FM partials harmonic, while one such as 3.5 gives the
  // clangorous overtones of struck metal.
  p.fmRatio = ratio;
  p.fmIndex = index;
  p.fmDecay = 0.45f;
  p.filterOff = true;
  p.amp = {0.002, 0.9, 0.15, 0.7};
  p.gain = 0.34f;
  return p;
}

Patch ElectricPiano() {
  Patch p;
  p.wave1 = Wave::Sine;
  p.fmRatio = 1.0f;
  p.fmIndex = 0.55f;
  p.fmDecay = 0.5f;
  p.level2 = 0.15f;
  p.wave2 = Wave::Sine;
  p.octave2 = 1;
  p.filterOff = true;
  p.amp = {0.003, 1.4, 0.25, 0.45};
  p.vibratoRate = 4.5f;
  p.vibratoCents = 4.0f;
  p.gain = 0.34f;
  return p;
}

Patch Marimba() {
  Patch p;
  p.wave1 = Wave::Sine;
  p.fmRatio = 4.0f;
  p.fmIndex = 0.8f;
  // The modulation fades far sooner than the tone, leaving a bright strike followed by a nearly
  // pure sine.
  p.fmDecay = 0.04f;
  p.filterOff = true;
  // With sustain at 0 the note dies away however long it is held.
  p.amp = {0.001, 0.35, 0.0, 0.25};
  p.gain = 0.42f;
  return p;
}

Patch WarmPad(float cutoff) {
  Patch p;
  p.wave1 = Wave::Saw;
  p.unison = 3;
  p.spread = 16.0f;
  p.width = 0.8f;
  p.cutoff = cutoff;
  p.envAmount = 500.0f;
  p.filterEnv = {0.8, 2.0, 0.5, 1.0};
  // The 0.9 s release lets a chord ring on into the next one, hiding the change.
  p.amp = {0.35, 1.0, 0.85, 0.9};
  p.resonance = 0.6f;
  p.gain = 0.11f;
  return p;
}

Patch GlassPad() {
  Patch p;
  p.wave1 = Wave::Triangle;
  p.unison = 3;
  p.spread = 12.0f;
  p.width = 0.9f;
  p.wave2 = Wave::Square;
  p.level2 = 0.18f;
  p.octave2 = 1;
  // envAmount stays at its default of 0, so the filter envelope adds no movement here.
  p.cutoff = 2400.0f;
  p.amp = {0.5, 1.5, 0.8, 1.1};
  p.gain = 0.16f;
  return p;
}

Patch SubBass(float cutoff) {
  Patch p;
  p.wave1 = Wave::Saw;
  p.sub = 0.8f;
  p.cutoff = cutoff;
  p.envAmount = 900.0f;
  // The filter closes again quickly: a 480 Hz cutoff jumps to 1380 Hz at the attack and falls
  // back, giving each note a punch.
  p.filterEnv = {0.002, 0.15, 0.0, 0.1};
  p.resonance = 1.0f;
  p.amp = {0.003, 0.2, 0.8, 0.06};
  p.gain = 0.36f;
  return p;
}

Patch ReeseBass() {
  Patch p;
  p.wave1 = Wave::Saw;
  p.unison = 2;
  // Two saws 28 cents apart beat against each other, roughly once a second at 55 Hz, which makes
  // the bass churn.
  p.spread = 28.0f;
  p.sub = 0.7f;
  p.cutoff = 650.0f;
  p.envAmount = 300.0f;
  p.amp = {0.005, 0.3, 0.85, 0.1};
  p.gain = 0.32f;
  return p;
}

Patch RoundBass() {
  Patch p;
  p.wave1 = Wave::Triangle;
  p.sub = 0.6f;
  p.cutoff = 900.0f;
  p.amp = {0.004, 0.4, 0.6, 0.12};
  p.gain = 0.5f;
  return p;
}

Patch PluckArp(float cutoff) {
  Patch p;
  p.wave1 = Wave::Saw;
  p.cutoff = cutoff;
  p.envAmount = 3200.0f;
  p.filterEnv = {0.001, 0.12, 0.0, 0.1};
  p.amp = {0.001, 0.22, 0.0, 0.12};
  p.gain = 0.2f;
  return p;
}

Patch SquareArp() {
  // Starts from the pluck patch, so edits to its envelopes carry over to this sound.
  Patch p = PluckArp(1300.0f);
  p.wave1 = Wave::Square;
  p.gain = 0.16f;
  return p;
}

// All parameters are doubles, so swapped arguments still compile; keep the order. Sweep time,
// snare decay, hat cutoff and gains keep the DrumTone defaults.
DrumTone Tone(double kickHigh, double kickLow, double kickDecay, double snareTone, double hatDecay) {
  DrumTone t;
  t.kickHigh = kickHigh;
  t.kickLow = kickLow;
  t.kickDecay = kickDecay;
  t.snareTone = snareTone;
  t.hatDecay = hatDecay;
  return t;
}

using S = Section;

// The order of the songs matters, because Find returns positions in this list. Each song is a
// fresh object in its own block, so a field left out takes the SongDesign default and not the
// previous song's value.
std::vector<SongDesign> MakeSongs() {
  std::vector<SongDesign> songs;
  {
    SongDesign s;
    s.name = "NeonSkyline";
    // Text only: it has to be kept in step with root and mode by hand.
    s.keyName = "A minor";
    s.bpm = 128;
    s.root = 57;
    s.mode = Mode::Minor;
    // Degrees count from 0 within the scale, so in A minor these are the chords on A, F, C and G.
    s.progression = {0, 5, 2, 6};
    s.groove = Groove::FourFloor;
    s.duck = 0.6f;
    s.arpRate = 4;
    s.sections = {{S::Intro, 8}, {S::Verse, 8}, {S::Build, 4}, {S::Drop, 16},
                  {S::Break, 8}, {S::Build, 4}, {S::Drop, 16}, {S::Outro, 4}};
    s.lead = SuperSawLead(1800.0f);
    s.pad = WarmPad(900.0f);
    s.bass = SubBass(480.0f);
    s.arp = PluckArp(1100.0f);
    s.drums = Tone(150, 47, 0.42, 190, 0.045);
    // Sky top, sky bottom, two accents, then the motif number, which differs for every song in
    // this list.
    s.cover = {0x140A33, 0xFF3C8E, 0x39FAFD, 0xF3FD00, 0};
    s.seed = 1101;
    songs.push_back(s);
  }
  {
    SongDesign s;
    s.name = "CoralDrift";
    s.keyName = "D major";
    s.bpm = 96;
    s.root = 50;
    s.mode = Mode::Major;
    s.progression = {0, 4, 5, 3};
    s.groove = Groove::Pop;
    s.swing = 0.35f;
    s.duck = 0.25f;
    s.arpRate = 2;
    s.sections = {{S::Intro, 4}, {S::Verse, 8}, {S::Build, 2}, {S::Drop, 8},
                  {S::Break, 4}, {S::Build, 2}, {S::Drop, 8},  {S::Outro, 4}};
    s.lead = Marimba();
    s.pad = GlassPad();
    s.bass = RoundBass();
    s.arp = Bell(2.0f, 0.6f);
    // Lowers the bell from 0.34 for this song's copy only, as it plays an accompanying part here.
    s.arp.gain = 0.18f;
    s.drums = Tone(120, 52, 0.32, 210, 0.035);
    s.cover = {0x04324A, 0xFF8A5B, 0x2FE6CA, 0xFFE3A3, 1};
    s.seed = 2202;
    songs.push_back(s);
  }
  {
    SongDesign s;
    s.name = "EmberRush";
    s.keyName = "F minor";
    s.bpm = 172;
    s.root = 53;
    s.mode = Mode::Minor;
    s.progression = {0, 5, 6, 4};
    // Two bars per chord stretch the four chords over eight bars, so the four-bar builds have room
    // for only two of them.
    s.barsPerChord = 2;
    s.groove = Groove::TwoStep;
    s.duck = 0.45f;
    s.arpRate = 2;
    s.sections = {{S::Intro, 8}, {S::Verse, 16}, {S::Build, 4}, {S::Drop, 16},
                  {S::Break, 8}, {S::Build, 4},  {S::Drop, 16}, {S::Outro, 8}};
    s.lead = SquareLead();
    s.pad = WarmPad(1100.0f);
    s.bass = ReeseBass();
    s.arp = PluckArp(1400.0f);
    s.drums = Tone(170, 50, 0.3, 230, 0.03);
    s.cover = {0x1A0505, 0xFF5A1F, 0xFFD000, 0xFF2E63, 2};
    s.seed = 3303;
    songs.push_back(s);
  }
  {
    SongDesign s;
    s.name = "GlacierPulse";
    s.keyName = "E dorian";
    s.bpm = 110;
    s.root = 52;
    s.mode = Mode::Dorian;
    // Degree 3 is A, and the raised sixth of the Dorian mode (C sharp) makes its triad major; in
    // plain minor it would be A minor.
    s.progression = {0, 3, 0, 6};
    s.groove = Groove::Breakbeat;
    s.duck = 0.3f;
    s.arpRate = 4;
    s.sections = {{S::Intro, 4}, {S::Verse, 8}, {S::Build, 4}, {S::Drop, 8},
                  {S::Break, 8}, {S::Build, 4}, {S::Drop, 8},  {S::Outro, 4}};
    s.lead = Bell(3.5f, 1.1f);
    s.pad = GlassPad();
    s.bass = SubBass(600.0f);
    s.arp = SquareArp();
    s.drums = Tone(140, 50, 0.36, 200, 0.04);
    s.cover = {0x06142E, 0x7FD8FF, 0xE8FBFF, 0x3A7BFF, 3};
    s.seed = 4404;
    songs.push_back(s);
  }
  {
    SongDesign s;
    s.name = "SolarTide";
    s.keyName = "G major";
    s.bpm = 140;
    s.root = 55;
    s.mode = Mode::Major;
    s.progression = {5, 3, 0, 4};
    s.groove = Groove::FourFloor;
    s.duck = 0.65f;
    s.arpRate = 4;
    s.sections = {{S::Intro, 8}, {S::Verse, 8}, {S::Build, 4}, {S::Drop, 16},
                  {S::Break, 8}, {S::Build, 4}, {S::Drop, 16}, {S::Outro, 8}};
    s.lead = SuperSawLead(2400.0f);
    // Turned down from 0.26, with the filter set brighter than in the other song that uses this
    // lead.
    s.lead.gain = 0.22f;
    s.pad = WarmPad(1300.0f);
    s.bass = SubBass(520.0f);
    s.arp = SquareArp();
    s.drums = Tone(160, 48, 0.38, 185, 0.05);
    s.cover = {0x2B0B3F, 0xFFB000, 0xFFF275, 0xFF5F6D, 4};
    s.seed = 5505;
    songs.push_back(s);
  }
  {
    SongDesign s;
    s.name = "VelvetOrbit";
    s.keyName = "E-flat major";
    s.bpm = 92;
    s.root = 51;
    s.mode = Mode::Major;
    s.sevenths = true;
    // With sevenths on, E-flat major gives F minor 7, B-flat 7, E-flat major 7 and C minor 7,
    // reaching the tonic only at the third chord.
    s.progression = {1, 4, 0, 5};
    s.groove = Groove::Lofi;
    s.swing = 0.55f;
    s.duck = 0.15f;
    s.arpRate = 2;
    s.leadOctave = 1;
    s.sections = {{S::Intro, 4}, {S::Verse, 8}, {S::Build, 2}, {S::Drop, 8},
                  {S::Break, 4}, {S::Drop, 8},  {S::Outro, 4}};
    s.lead = ElectricPiano();
    s.pad = WarmPad(700.0f);
    s.bass = RoundBass();
    s.arp = ElectricPiano();
    s.arp.gain = 0.2f;
    s.drums = Tone(110, 50, 0.3, 175, 0.04);
    s.cover = {0x120B24, 0x8E5CFF, 0xFF9ECF, 0x7CF3FF, 5};
    s.seed = 6606;
    songs.push_back(s);
  }
  return songs;
}

SongDesign MakeMenuTheme() {
  SongDesign s;
  s.name = "mainBGM";
  s.keyName = "C major";
  s.bpm = 100;
  s.root = 48;
  s.mode = Mode::Major;
  s.sevenths = true;
  s.progression = {0, 5, 3, 4};
  s.barsPerChord = 2;
  s.groove = Groove::Lofi;
  s.swing = 0.3f;
  s.duck = 0.1f;
  s.arpRate = 2;
  // Four chords of two bars make an eight-bar cycle, so 16 bars hold it exactly twice and the loop
  // goes from the chord on G back to C. A length that is not a multiple of eight would break the
  // cycle at the seam.
  s.sections = {{S::Calm, 16}};
  s.lead = Bell(2.0f, 0.7f);
  s.lead.gain = 0.26f;
  s.pad = GlassPad();
  s.bass = RoundBass();
  s.arp = Marimba();
  s.arp.gain = 0.3f;
  s.drums = Tone(100, 50, 0.3, 180, 0.04);
  s.loops = true;
  s.seed = 9909;
  return s;
}

}  // namespace

const std::vector<SongDesign>& SongLibrary::Songs() {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<SongDesign> songs = MakeSongs();
  return songs;
}

const SongDesign& SongLibrary::MenuTheme() {
  static const SongDesign theme = MakeMenuTheme();
  return theme;
}

// Compares names exactly, including case, and returns an index into Songs(). The menu theme is not
// in that list, so looking up "mainBGM" yields -1.
int SongLibrary::Find(const std::string& name) {
  const auto& songs = Songs();
  for (size_t i = 0; i < songs.size(); ++i)
    if (songs[i].name == name) return static_cast<int>(i);
  // Callers must check for -1 before using the result as an index.
  return -1;
}

}  // namespace tempodash::tools::synth
