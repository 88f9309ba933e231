/*
 * Walks a song's sections bar by bar and turns each bar into timed drum hits and notes, all
 * appended to one Score. Two motifs are drawn first; after that each bar's chord, position and
 * section kind decide what the parts add. The melody's current degree and the arpeggio's step
 * counter carry over from bar to bar, so bars must be composed in song order. While composing,
 * random draws come from one seeded stream, so the order of calls shapes the result too.
 */
#include "tools/synth/Composer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tempodash::tools::synth {

namespace {

// Each string is one bar of sixteenths and must hold 16 characters, because MakeMotif reads
// exactly that many. Every pattern in both tables has a note somewhere in slots 6 to 8; Lead needs
// one there to end a phrase on the chord's root, since it drops later notes in that bar.
const char* const kSparse[] = {"x...x...x.x.....", "x.....x.....x...", "x...x.x.....x...", "..x.x...x...x.x.",
                               "x.......x.x.x..."};
const char* const kDense[] = {"x.x.x..xx.x.x...", "x..x..x.x..x..x.", "x.xx..x.x.xx.x..", "x..x..x..x..x.x.",
                              "xx.x.x.xx.x.x.x."};

constexpr int kPadLow = 53;  // F3: pads voiced from here up one octave
constexpr int kBassLow = 36;  // C2: bass notes from here up one octave (the sub sits below)

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Composer::Composer(const SongDesign& design)
    : design_(design), harmony_(design.root, design.mode), beat_(60.0 / design.bpm) {
  // The arpeggio pattern comes from a generator of its own, so this draw does not shift the motifs
  // and velocities that Compose draws. The design is held by reference and has to outlive the
  // composer.
  Rng rng(design.seed * 31 + 7);
  static const std::vector<std::vector<int>> patterns{{0, 1, 2, 3}, {0, 1, 2, 3, 2, 1}, {0, 2, 1, 3}, {0, 1, 3, 2}};
  arpPattern_ = patterns[rng.Int(0, static_cast<int>(patterns.size()))];
}

// Converts beats within the bar to seconds and delays the off positions. With swing 1 and a beat
// of 0.5 s, position 0.5 moves from 0.25 s to 0.333 s, two thirds into the beat, and 0.75 moves
// from 0.375 s to 0.417 s, midway between that and the next beat. Other fractions stay straight.
double Composer::At(const Bar& bar, double beatPos) const {
  double frac = beatPos - std::floor(beatPos);
  double swing = 0.0;
  if (std::fabs(frac - 0.5) < 1e-6) swing = design_.swing * beat_ / 6.0;
  if (std::fabs(frac - 0.75) < 1e-6) swing = design_.swing * beat_ / 12.0;
  return bar.start + beatPos * beat_ + swing;
}

Composer::Motif Composer::MakeMotif(Rng& rng, bool dense) const {
  Motif motif;
  for (int half = 0; half < 2; ++half) {
    // The bound 5 is the number of patterns in each table and has to change with them.
    const char* pattern = dense ? kDense[rng.Int(0, 5)] : kSparse[rng.Int(0, 5)];
    for (int i = 0; i < 16; ++i)
      if (pattern[i] == 'x') motif.push_back({half * 16 + i, 0, 0});
  }
  // Rise through the first bar, fall back through the second: a phrase that breathes.
  static const int upSteps[] = {-1, 1, 1, 2, 0, 1, -2, 1};
  // Mirrors the rising table: its entries add up to -3 where the other's add up to +3, so each bar
  // drifts one way but still has steps against the drift.
  static const int downSteps[] = {1, -1, -1, -2, 0, -1, 2, -1};
  for (size_t i = 0; i < motif.size(); ++i) {
    int next = i + 1 < motif.size() ? motif[i + 1].slot : 32;
    // A note lasts until the next one, but at most six sixteenths, so long gaps leave a rest.
    // Slots 0, 4, 8, 10 followed by 16 give lengths 4, 4, 2 and 6; the motif's last note is
    // measured against slot 32.
    motif[i].len = std::clamp(next - motif[i].slot, 1, 6);
    if (i == 0) continue;
    motif[i].step = motif[i].slot < 16 ? upSteps[rng.Int(0, 8)] : downSteps[rng.Int(0, 8)];
  }
  return motif;
}

void Composer::AddDrum(Score& s, const Bar& bar, double beatPos, Drum drum, float vel, Rng& rng) const {
  DrumHit hit;
  hit.time = At(bar, beatPos);
  hit.drum = drum;
  // Takes one random draw per hit, so adding or removing a hit shifts the draws of every later
  // one. The clamp matters at full level, where 1.0 could reach 1.05.
  hit.velocity = Clamp01(vel * static_cast<float>(rng.Range(0.92, 1.05)));
  if (drum == Drum::HatClosed || drum == Drum::HatOpen || drum == Drum::Shaker) hit.pan = 0.25f;
  if (drum == Drum::Rim || drum == Drum::Tom) hit.pan = -0.2f;
  s.drums.push_back(hit);
  if (drum == Drum::Kick) s.kicks.push_back(hit.time);
}

void Composer::GrooveBar(Score& s, const Bar& bar, bool full, float v, Rng& rng) const {
  auto kick = [&](double b, float g = 1.0f) { AddDrum(s, bar, b, Drum::Kick, v * g, rng); };
  auto snare = [&](double b, float g = 1.0f) { AddDrum(s, bar, b, Drum::Snare, v * g, rng); };
  auto clap = [&](double b, float g = 1.0f) { AddDrum(s, bar, b, Drum::Clap, v * g, rng); };
  auto hats = [&](double step, float g, Drum d = Drum::HatClosed) {
    for (double b = 0; b < 4.0 - 1e-9; b += step) {
      // The eighth between two beats gets full level and everything else 0.7, so the hats push
      // against the kick.
      float accent = std::fabs(b - std::floor(b) - 0.5) < 1e-6 ? 1.0f : 0.7f;
      AddDrum(s, bar, b, d, v * g * accent, rng);
    }
  };
  switch (design_.groove) {
    case Groove::FourFloor:
      for (int b = 0; b < 4; ++b) kick(b);
      clap(1);
      clap(3);
      if (full) {
        // The open hats lie over a much quieter sixteenth layer: at v = 1 that layer plays 0.45
        // between the beats and 0.315 elsewhere, before the random spread.
        for (double b = 0.5; b < 4; b += 1.0) AddDrum(s, bar, b, Drum::HatOpen, v * 0.8f, rng);
        hats(0.25, 0.45f);
      } else {
        for (double b = 0.5; b < 4; b += 1.0) AddDrum(s, bar, b, Drum::HatClosed, v, rng);
      }
      break;
    case Groove::Breakbeat:
      kick(0);
      kick(1.75, 0.8f);
      kick(2.5);
      snare(1);
      snare(3);
      snare(3.75, 0.35f);
      hats(full ? 0.25 : 0.5, full ? 0.7f : 0.8f);
      if (full) clap(3, 0.6f);
      break;
    case Groove::TwoStep:
      kick(0);
      kick(2.5);
      if (full) kick(2.75, 0.6f);
      snare(1);
      snare(3);
      if (full) snare(3.75, 0.3f);
      hats(0.5, 0.8f);
      if (full) hats(0.25, 0.5f, Drum::Shaker);
      break;
    case Groove::Pop:
      kick(0);
      kick(2);
      kick(2.5, 0.8f);
      snare(1);
      snare(3);
      if (full) {
        clap(1, 0.6f);
        clap(3, 0.6f);
      }
      hats(0.5, 0.8f);
      if (full) AddDrum(s, bar, 3.5, Drum::HatOpen, v * 0.6f, rng);
      break;
    case Groove::Lofi:
      kick(0);
      kick(1.75, 0.7f);
      kick(2.5, 0.9f);
      AddDrum(s, bar, 1, Drum::Rim, v * 0.8f, rng);
      snare(3, 0.9f);
      hats(0.5, 0.7f);
      if (full) hats(0.5, 0.6f, Drum::Shaker);
      break;
  }
}

void Composer::Drums(Score& s, const Bar& bar, bool lastBar, Rng& rng) const {
  // Marks the eighth bar of a phrase for a fill, except when it also ends the section. In a 16-bar
  // section bar index 7 gets the fill and 15 does not.
  const bool phraseEnd = bar.index % 8 == 7 && bar.index + 1 < bar.sectionBars;
  switch (bar.kind) {
    case Section::Intro:
      // Drums enter in stages. In an eight-bar intro, bars 0 and 1 have none, bars 2 and 3 play
      // hats only, and bars 4 to 7 add the kick.
      if (bar.index * 2 >= bar.sectionBars) {
        for (int b = 0; b < 4; ++b) AddDrum(s, bar, b, Drum::Kick, 0.7f, rng);
        for (double b = 0.5; b < 4; b += 1.0) AddDrum(s, bar, b, Drum::HatClosed, 0.6f, rng);
      } else if (bar.index * 4 >= bar.sectionBars) {
        for (double b = 0.5; b < 4; b += 1.0) AddDrum(s, bar, b, Drum::HatClosed, 0.5f, rng);
      }
      break;
    case Section::Verse:
      GrooveBar(s, bar, false, 0.8f, rng);
      if (phraseEnd) {
        AddDrum(s, bar, 3.5, Drum::Snare, 0.6f, rng);
        AddDrum(s, bar, 3.75, Drum::Snare, 0.75f, rng);
      }
      break;
    case Section::Build: {
      const int fromEnd = bar.sectionBars - 1 - bar.index;
      // The roll doubles its speed twice: quarters at first, eighths in the second-to-last bar and
      // sixteenths in the last. The ramp below reaches 0.95 in the last bar, whatever the
      // section's length.
      const double step = fromEnd == 0 ? 0.25 : fromEnd == 1 ? 0.5 : 1.0;
      const float ramp = 0.45f + 0.5f * static_cast<float>(bar.index + 1) / bar.sectionBars;
      for (double b = 0; b < 4.0 - 1e-9; b += step)
        AddDrum(s, bar, b, Drum::Snare, ramp * static_cast<float>(0.8 + 0.2 * b / 4.0), rng);
      for (int b = 0; b < (fromEnd == 0 ? 2 : 4); ++b) AddDrum(s, bar, b, Drum::Kick, 0.8f, rng);
      if (bar.index == 0) {
        // Pushed directly because the riser needs a length, here the whole section, which AddDrum
        // has no parameter for.
        DrumHit riser{bar.start, Drum::Riser, 0.9f, bar.sectionBars * BarSeconds(), 0.0f};
        s.drums.push_back(riser);
      }
      break;
    }
    case Section::Drop:
      if (bar.index % 8 == 0) AddDrum(s, bar, 0, Drum::Crash, 0.9f, rng);
      GrooveBar(s, bar, true, 1.0f, rng);
      if (phraseEnd)
        for (double b : {3.0, 3.25, 3.5, 3.75})
          AddDrum(s, bar, b, Drum::Tom, 0.5f + 0.1f * static_cast<float>(b - 3), rng);
      break;
    case Section::Break: break;
    case Section::Calm:
      AddDrum(s, bar, 0, Drum::Kick, 0.45f, rng);
      AddDrum(s, bar, 2.5, Drum::Kick, 0.35f, rng);
      AddDrum(s, bar, 1, Drum::Rim, 0.4f, rng);
      AddDrum(s, bar, 3, Drum::Rim, 0.4f, rng);
      for (double b = 0; b < 4; b += 0.5) AddDrum(s, bar, b, Drum::Shaker, 0.45f, rng);
      break;
    case Section::Outro:
      // Tested first because the final bar would otherwise fall into the quarter-note kicks of the
      // outro's second half.
      if (lastBar) {
        AddDrum(s, bar, 0, Drum::Kick, 0.9f, rng);
        AddDrum(s, bar, 0, Drum::Crash, 0.7f, rng);
      } else if (bar.index * 2 < bar.sectionBars) {
        GrooveBar(s, bar, false, 0.7f, rng);
      } else {
        for (int b = 0; b < 4; ++b) AddDrum(s, bar, b, Drum::Kick, 0.5f, rng);
      }
      break;
  }
}

void Composer::Bass(Score& s, const Bar& bar) const {
  const int root = harmony_.BassNote(bar.chord, kBassLow);
  auto note = [&](double b, double len, int midi, float vel) {
    s.bass.push_back({At(bar, b), len * beat_, midi, vel, 0.0f, 1.0f});
  };
  switch (bar.kind) {
    case Section::Intro: return;
    case Section::Break:
    case Section::Calm:
      // One note is held for the whole chord, so the bars in which the chord continues add
      // nothing. With two bars per chord it lasts 7.9 beats, leaving a short gap before the next.
      if (bar.chordStarts) note(0, 4.0 * design_.barsPerChord - 0.1, root, 0.55f);
      return;
    case Section::Build:
      for (double b = 0; b < 4; b += 0.5) note(b, 0.4, root, 0.6f + 0.05f * bar.index);
      return;
    case Section::Outro:
      // The second half of the outro returns here with at most one held note; the first half goes
      // on to the groove patterns below, as verses and drops do.
      if (bar.index * 2 >= bar.sectionBars) {
        if (bar.chordStarts) note(0, 3.9, root, 0.5f);
        return;
      }
      break;
    default: break;
  }
  const float v = bar.kind == Section::Drop ? 1.0f : 0.85f;
  // Four scale steps above the chord's root is its fifth, counted within the scale.
  const int fifth = harmony_.BassNote(bar.chord + 4, kBassLow);
  switch (design_.groove) {
    case Groove::FourFloor:
      // Places the bass between the kicks, which this groove has on every beat.
      for (double b = 0.5; b < 4; b += 1.0) note(b, 0.42, root, v);
      if (bar.kind == Section::Drop) note(3.75, 0.2, root + 12, v * 0.7f);
      break;
    case Groove::Breakbeat:
      note(0, 0.7, root, v);
      note(0.75, 0.5, root, v * 0.8f);
      note(1.5, 0.4, root + 12, v * 0.7f);
      note(2.5, 0.7, root, v);
      note(3.25, 0.5, fifth, v * 0.8f);
      break;
    case Groove::TwoStep:
      note(0, 1.6, root, v);
      note(2.5, 1.3, root, v * 0.9f);
      break;
    case Groove::Pop:
      note(0, 1.0, root, v);
      note(1.5, 0.45, root, v * 0.8f);
      note(2, 0.9, root, v);
      note(3, 0.45, fifth, v * 0.8f);
      note(3.5, 0.45, root + 12, v * 0.7f);
      break;
    case Groove::Lofi:
      note(0, 1.5, root, v);
      note(2.5, 0.9, root, v * 0.85f);
      note(3.5, 0.45, fifth, v * 0.7f);
      break;
  }
}

void Composer::Pad(Score& s, const Bar& bar, bool lastBar) const {
  // A pad note already covers all bars of its chord, so voicing it again in a later bar would
  // double it.
  if (!bar.chordStarts && !lastBar) return;
  float v = 0.55f, bright = 1.0f;
  switch (bar.kind) {
    case Section::Intro:
      v = 0.6f;
      bright = 0.5f + 0.5f * static_cast<float>(bar.index) / bar.sectionBars;
      break;
    case Section::Build:
      v = 0.6f;
      bright = 0.7f + 1.0f * static_cast<float>(bar.index) / bar.sectionBars;
      break;
    case Section::Drop:
      v = 0.5f;
      bright = 1.3f;
      break;
    case Section::Break:
      v = 0.7f;
      bright = 0.8f;
      break;
    case Section::Outro:
      v = 0.55f;
      bright = 0.8f;
      break;
    default: break;
  }
  double len = (lastBar ? 4.0 : 4.0 * design_.barsPerChord) * beat_;
  // The final bar sounds chord 0 for a single bar, whatever the progression would have reached.
  const int chord = lastBar ? 0 : bar.chord;
  if (lastBar && bar.chordStarts == false) return;
  const std::vector<int> notes = harmony_.Voicing(chord, design_.sevenths, kPadLow);
  for (size_t i = 0; i < notes.size(); ++i) {
    // Spreads the voices from low on one side to high on the other: four notes get -0.3, -0.1, 0.1
    // and 0.3. The size test avoids dividing by zero for a single note.
    float pan = notes.size() > 1 ? static_cast<float>(i) / (notes.size() - 1) * 0.6f - 0.3f : 0.0f;
    s.pad.push_back({bar.start, len, notes[i], v, pan, bright});
  }
}

void Composer::Arp(Score& s, const Bar& bar, int& arpStep) const {
  float v = 0.0f, bright = 1.0f;
  switch (bar.kind) {
    case Section::Intro:
      v = 0.5f;
      bright = 0.35f + 0.5f * static_cast<float>(bar.index) / bar.sectionBars;
      break;
    case Section::Build:
      v = 0.55f;
      bright = 0.5f + 0.9f * static_cast<float>(bar.index + 1) / bar.sectionBars;
      break;
    case Section::Drop:
      v = 0.6f;
      bright = 1.2f;
      break;
    case Section::Break:
      v = 0.4f;
      bright = 0.6f;
      break;
    case Section::Calm:
      v = 0.45f;
      bright = 0.7f;
      break;
    default: return;
  }
  std::vector<int> tones = harmony_.Voicing(bar.chord, design_.sevenths, kPadLow + 12);
  // Adds the lowest tone an octave up, so a three-note voicing still gives the pattern's index 3 a
  // tone of its own.
  tones.push_back(tones.front() + 12);
  const double step = 1.0 / design_.arpRate;
  // The small margin keeps rounding in steps such as 1/3 from adding a note on the next bar's
  // first beat.
  for (double b = 0; b < 4.0 - 1e-9; b += step) {
    // The counter runs on across bars, so a six-step pattern played in sixteenths starts the next
    // bar at position 4 (16 % 6). Sections without an arpeggio leave it where it was.
    int idx = arpPattern_[static_cast<size_t>(arpStep++) % arpPattern_.size()];
    int midi = tones[static_cast<size_t>(idx) % tones.size()];
    float accent = std::fabs(b - std::round(b)) < 1e-6 ? 1.0f : 0.75f;
    float pan = (arpStep % 2 == 0) ? -0.35f : 0.35f;
    s.arp.push_back({At(bar, b), step * beat_ * 0.7, midi, v * accent, pan, bright});
  }
}

void Composer::Lead(Score& s, const Bar& bar, const Motif& motif, int& degree) const {
  float v = 0.0f;
  switch (bar.kind) {
    case Section::Verse: v = 0.7f; break;
    case Section::Drop: v = 0.9f; break;
    case Section::Break: v = 0.6f; break;
    case Section::Calm: v = 0.5f; break;
    default: return;
  }
  // Each eight bars restart the tune; the second eight of a long section sing a third higher for lift.
  if (bar.index % 8 == 0) degree = (bar.index / 8) % 2 == 1 ? 6 : 4;
  // Even bars of a section play the motif's first half and odd bars its second.
  const int half = bar.index % 2;
  const bool phraseEnd = bar.index % 4 == 3;
  const int lo = -2, hi = 10;
  for (const MotifNote& m : motif) {
    if (m.slot / 16 != half) continue;
    const int slot = m.slot % 16;
    // Slots rise within a half, so everything from here on is later too and the rest of the bar
    // belongs to the held note.
    if (phraseEnd && slot > 8) break;
    degree += m.step;
    // Reflects the degree at the range's edges instead of clamping, so the tune turns back: 11
    // becomes 9 and -3 becomes -1. Chord fitting comes afterwards and may still leave the range.
    if (degree > hi) degree = hi - (degree - hi);
    if (degree < lo) degree = lo + (lo - degree);
    int len = m.len;
    const bool strong = slot == 0 || slot == 8;
    if (strong) degree = harmony_.NearestChordTone(degree, bar.chord);
    // Walks down at most six degrees to reach the root, also below zero: degree 2 over chord 5
    // ends at -2. A note in slot 8 then lasts 8 sixteenths, to the end of the bar.
    if (phraseEnd && slot >= 6) {
      // Land the phrase on the chord's root and hold it.
      degree = harmony_.NearestChordTone(degree, bar.chord);
      while ((degree - bar.chord) % 7 != 0) --degree;
      len = 16 - slot;
    }
    const int midi = harmony_.Note(degree) + 12 * design_.leadOctave;
    const double start = At(bar, slot / 4.0);
    const double held = len * beat_ / 4.0 * 0.9;
    s.lead.push_back({start, held, midi, v * (strong ? 1.0f : 0.85f), 0.0f, 1.0f});
  }
}

Score Composer::Compose() const {
  Score score;
  Rng rng(design_.seed);
  // Both motifs are drawn before any drum hit, so changes to the drum parts leave the melodies as
  // they are.
  const Motif sparse = MakeMotif(rng, false);
  const Motif dense = MakeMotif(rng, true);
  int songBar = 0, totalBars = 0;
  for (const SectionPlan& sec : design_.sections) totalBars += sec.bars;
  double t = 0.0;
  int degree = 4, arpStep = 0;
  for (const SectionPlan& sec : design_.sections) {
    const double sectionStart = t;
    for (int i = 0; i < sec.bars; ++i, ++songBar) {
      // Each section starts the progression afresh. With two bars per chord and four chords, bar 5
      // uses entry 2 and bar 8 wraps to entry 0. This needs barsPerChord above zero and a
      // progression that is not empty.
      const int chordIndex = i / design_.barsPerChord;
      Bar bar{sec.kind,
              t,
              i,
              sec.bars,
              design_.progression[static_cast<size_t>(chordIndex) % design_.progression.size()],
              i % design_.barsPerChord == 0,
              songBar};
      const bool lastBar = !design_.loops && songBar == totalBars - 1;
      // Marking a chord start makes Pad sound the closing chord even if this bar falls in the
      // middle of one.
      if (lastBar) {
        bar.chord = 0;
        bar.chordStarts = true;
      }
      Drums(score, bar, lastBar, rng);
      if (!lastBar) Bass(score, bar);
      Pad(score, bar, lastBar);
      if (!lastBar) Arp(score, bar, arpStep);
      Lead(score, bar, bar.kind == Section::Drop ? dense : sparse, degree);
      t += BarSeconds();
    }
    score.sections.push_back({sec.kind, sectionStart, t});
  }
  // Let the last chord and the room ring out.
  score.length = t + 2.5;
  // Hits were appended instrument by instrument. The stable sort keeps that order among hits at
  // the same time, so equal input gives an equal list.
  std::stable_sort(score.drums.begin(), score.drums.end(),
                   [](const DrumHit& a, const DrumHit& b) { return a.time < b.time; });
  std::sort(score.kicks.begin(), score.kicks.end());
  return score;
}

}  // namespace tempodash::tools::synth
