/*
 * Synthesises the game's short sounds and the looping menu track from code and writes them to
 * disk. Each effect is a recipe in a name-keyed table: it mixes tones, filtered noise and patch
 * notes into one buffer, then adds optional reverb and scales the result to a fixed peak. The menu
 * track takes another route, from composing and rendering a song to cutting it to a loop. Writing
 * everything walks the list of clip names, sends the menu name to the MP3 path and the rest
 * through the table, and stops at the first failure.
 */
#include "tools/synth/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "core/MusicName.h"
#include "tools/synth/AudioEdit.h"
#include "tools/synth/AudioFileWriter.h"
#include "tools/synth/Composer.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Reverb.h"
#include "tools/synth/Rng.h"
#include "tools/synth/SongLibrary.h"
#include "tools/synth/SongRenderer.h"

namespace tempodash::tools::synth {

namespace {

// A clip under construction, with the few gestures every effect is made of.
class Fx {
 public:
  // The length is fixed here. Whatever a gesture adds past the end is dropped by
  // StereoBuffer::Add, so `seconds` must leave room for the last gesture and its reverb tail. The
  // seed makes the noise repeat exactly on each render.
  explicit Fx(double seconds, uint64_t seed = 1) : buf_(static_cast<size_t>(seconds * kSampleRate)), rng_(seed) {}

  // A tone gliding exponentially from f0 to f1, with attack and exponential decay.
  Fx& Tone(double at, double len, double f0, double f1, Wave wave, float gain, double decay = 1e9,
           double attack = 0.003) {
    Oscillator osc;
    const size_t first = static_cast<size_t>(at * kSampleRate), n = static_cast<size_t>(len * kSampleRate);
    for (size_t i = 0; i < n; ++i) {
      double t = i / double(kSampleRate);
      // Equal times give equal pitch ratios, so halfway through the glide the pitch is the
      // geometric mean: popIn goes from 320 to 980 Hz and passes 560 Hz at 0.07 s. Both
      // frequencies must be above zero.
      double f = f0 * std::pow(f1 / f0, t / len);
      // Three factors: a linear attack, an exponential decay that the default 1e9 makes
      // practically flat, and a linear fade over the last 10 ms so that a tone still sounding
      // doesn't end in a click.
      double env = std::min(1.0, t / attack) * std::exp(-t / decay) * std::min(1.0, (len - t) / 0.01);
      // Samples are added, not stored, so gestures may overlap in any order. Pan 0 gives both
      // channels the same value.
      buf_.Add(first + i, osc.Next(wave, f, kSampleRate) * static_cast<float>(env) * gain, 0.0f);
    }
    return *this;
  }
  // Filtered noise; the band-pass centre glides from c0 to c1.
  Fx& Noise(double at, double len, double c0, double c1, float q, float gain, double decay = 1e9,
            double attack = 0.002) {
    Filter f;
    const size_t first = static_cast<size_t>(at * kSampleRate), n = static_cast<size_t>(len * kSampleRate);
    for (size_t i = 0; i < n; ++i) {
      double t = i / double(kSampleRate);
      // The centre moves once every 16 samples, about 0.36 ms, which spares a coefficient update
      // per sample. Sample 0 is included, so the filter is set before its first use.
      if ((i & 15) == 0) f.Set(c0 * std::pow(c1 / c0, t / len), q, kSampleRate);
      double env = std::min(1.0, t / attack) * std::exp(-t / decay) * std::min(1.0, (len - t) / 0.01);
      // The generator belongs to the clip, so successive Noise calls continue one random stream;
      // reordering them changes the samples each one gets.
      buf_.Add(first + i, f.Band(rng_.Noise()) * static_cast<float>(env) * gain, 0.0f);
    }
    return *this;
  }
  // A note of a patch (bells, plucks, brass).
  Fx& Note(const Patch& patch, double at, double len, int midi, float vel = 1.0f) {
    // The note's shape comes from the patch; the fades used by Tone and Noise don't apply here.
    Instrument(patch).Render({at, len, midi, vel, 0.0f, 1.0f}, buf_);
    return *this;
  }
  // Tremolo over the whole clip, with gain swinging between 1 and 1 - depth: a depth of 0.5 moves
  // between 1.0 and 0.5, starting at 0.75. It scales only what is already in the buffer, so call
  // it after the gestures it should affect.
  Fx& Wobble(double rateHz, float depth) {
    for (size_t i = 0; i < buf_.frames(); ++i) {
      float g = 1.0f - depth * (0.5f + 0.5f * static_cast<float>(std::sin(2 * 3.14159265 * rateHz * i / kSampleRate)));
      buf_.left[i] *= g;
      buf_.right[i] *= g;
    }
    return *this;
  }
  // A touch of room, then a fixed peak.
  StereoBuffer Done(float room = 0.0f, float peak = 0.8f) {
    if (room > 0.0f) {
      // Process works in place, so it gets a copy and the dry signal keeps its level. The sum
      // stops at the clip's own length, which cuts off any longer tail.
      StereoBuffer wet = buf_;
      Reverb(0.7f, 0.4f).Process(wet);
      for (size_t i = 0; i < buf_.frames(); ++i) {
        buf_.left[i] += wet.left[i] * room;
        buf_.right[i] += wet.right[i] * room;
      }
    }
    // The tiny starting value keeps the division below defined for a silent clip, which then stays
    // silent.
    float maxAbs = 1e-9f;
    for (size_t i = 0; i < buf_.frames(); ++i)
      maxAbs = std::max({maxAbs, std::fabs(buf_.left[i]), std::fabs(buf_.right[i])});
    // One factor for both channels preserves their balance. Gains inside a recipe are therefore
    // only relative: a lone tone at 0.8, as in "miss", still ends at the peak of 0.6 asked for
    // there.
    for (size_t i = 0; i < buf_.frames(); ++i) {
      buf_.left[i] *= peak / maxAbs;
      buf_.right[i] *= peak / maxAbs;
    }
    return buf_;
  }

 private:
  StereoBuffer buf_;
  Rng rng_;
};

// The default ratio of 3.5 puts the FM sidebands off the harmonic series, which gives a metallic
// ring; the whole-number ratios used by several recipes sound purer.
Patch BellPatch(float ratio = 3.5f, float index = 1.0f, double decay = 0.6) {
  Patch p;
  p.wave1 = Wave::Sine;
  p.fmRatio = ratio;
  p.fmIndex = index;
  p.fmDecay = 0.3f;
  p.filterOff = true;
  p.amp = {0.002, decay, 0.0, 0.3};
  p.gain = 0.5f;
  return p;
}

// `decay` changes only the amplitude envelope; the filter envelope stays the same for every pluck.
Patch PluckPatch(Wave wave = Wave::Saw, double decay = 0.2) {
  Patch p;
  p.wave1 = wave;
  p.cutoff = 1500.0f;
  p.envAmount = 5000.0f;
  p.filterEnv = {0.001, 0.15, 0.0, 0.1};
  p.amp = {0.002, decay, 0.0, 0.1};
  p.gain = 0.5f;
  return p;
}

Patch BrassPatch() {
  Patch p;
  p.wave1 = Wave::Saw;
  p.unison = 3;
  p.spread = 14.0f;
  p.width = 0.5f;
  p.cutoff = 900.0f;
  p.envAmount = 2500.0f;
  p.filterEnv = {0.04, 0.3, 0.5, 0.3};
  p.amp = {0.02, 0.4, 0.8, 0.35};
  p.vibratoRate = 5.0f;
  p.vibratoCents = 10.0f;
  p.gain = 0.4f;
  return p;
}

using Maker = std::function<StereoBuffer()>;

// The table is built once, on the first call, but a recipe runs anew on each lookup. Every name in
// MusicName::AllClips except the menu loop needs an entry, or WriteAll fails.
const std::map<std::string, Maker>& Makers() {
  static const std::map<std::string, Maker> makers{
      {"tap", [] { return Fx(0.08).Tone(0, 0.06, 1800, 1200, Wave::Sine, 1.0f, 0.015).Done(); }},
      {"start",
       [] {
         Fx fx(1.1);
         int notes[] = {60, 64, 67, 72};
         // The added 12 lifts the run an octave, to 72, 76, 79, 84. The brass note enters at 0.36
         // s, where a fifth step of 0.09 s would fall, and repeats the top pitch.
         for (int i = 0; i < 4; ++i) fx.Note(PluckPatch(), i * 0.09, 0.12, notes[i] + 12, 0.8f + 0.05f * i);
         fx.Note(BrassPatch(), 0.36, 0.4, 84, 0.8f);
         return fx.Done(0.25f);
       }},
      {"unlock_song",
       [] {
         Fx fx(1.4);
         int notes[] = {67, 71, 74, 79, 83};
         for (int i = 0; i < 5; ++i) fx.Note(BellPatch(3.0f, 0.8f), i * 0.07, 0.1, notes[i] + 12, 0.9f);
         fx.Noise(0.0, 0.9, 4000, 12000, 1.5f, 0.3f, 0.3);
         return fx.Done(0.35f);
       }},
      {"popIn", [] { return Fx(0.16).Tone(0, 0.14, 320, 980, Wave::Sine, 1.0f, 0.06).Done(); }},
      {"popOut", [] { return Fx(0.16).Tone(0, 0.14, 900, 300, Wave::Sine, 1.0f, 0.06).Done(); }},
      {"getStar", [] { return Fx(0.9).Note(BellPatch(), 0.0, 0.12, 88).Note(BellPatch(), 0.1, 0.3, 95).Done(0.3f); }},
      {"fullCombo",
       [] {
         Fx fx(2.2);
         int run[] = {72, 76, 79, 84, 88};
         for (int i = 0; i < 5; ++i) fx.Note(PluckPatch(Wave::Square), i * 0.08, 0.1, run[i], 0.8f);
         for (int n : {72, 76, 79, 84}) fx.Note(BrassPatch(), 0.45, 0.9, n, 0.7f);
         fx.Noise(0.45, 1.2, 6000, 9000, 1.0f, 0.12f, 0.4);
         return fx.Done(0.35f);
       }},
      {"complete",
       [] {
         Fx fx(2.0);
         int line[] = {67, 72, 76, 79};
         // Four steps of 0.14 s end at 0.56 s, exactly where the chord below starts; changing the
         // step means moving the chord too.
         for (int i = 0; i < 4; ++i) fx.Note(BrassPatch(), i * 0.14, 0.12, line[i], 0.8f);
         for (int n : {72, 76, 79, 84}) fx.Note(BrassPatch(), 0.56, 0.8, n, 0.75f);
         return fx.Done(0.4f);
       }},
      {"completeEndless",
       [] {
         Fx fx(2.4);
         int line[] = {69, 72, 76, 74, 77, 81};
         for (int i = 0; i < 6; ++i) fx.Note(PluckPatch(Wave::Square, 0.25), i * 0.12, 0.1, line[i], 0.8f);
         for (int n : {65, 69, 72, 77}) fx.Note(BrassPatch(), 0.72, 1.0, n, 0.7f);
         fx.Note(BellPatch(), 0.72, 0.5, 89, 0.7f);
         return fx.Done(0.4f);
       }},
      {"error",
       [] {
         // The 0.04 s of silence between the tones makes this two separate buzzes.
         return Fx(0.4)
             .Tone(0, 0.13, 160, 150, Wave::Square, 0.5f)
             .Tone(0.17, 0.16, 130, 120, Wave::Square, 0.5f)
             .Done();
       }},
      {"getCash",
       [] {
         // Equal start and end frequencies hold the pitch steady. The second note begins as the
         // first one ends.
         return Fx(0.45)
             .Tone(0, 0.07, 988, 988, Wave::Square, 0.5f)
             .Tone(0.07, 0.3, 1319, 1319, Wave::Square, 0.5f, 0.12)
             .Done();
       }},
      {"getEnergy",
       [] { return Fx(0.7).Tone(0, 0.6, 300, 1200, Wave::Triangle, 0.8f, 0.5).Wobble(24, 0.5f).Done(0.2f); }},
      {"star_01",
       [] {
         // The bells of star_01, star_02 and star_03 climb a major triad, 84, 88 and 91, so the
         // three clips played in turn form a rising figure.
         return Fx(0.9)
             .Note(BellPatch(2.0f, 0.9f), 0, 0.2, 84)
             .Noise(0, 0.5, 8000, 11000, 2.0f, 0.15f, 0.15)
             .Done(0.3f);
       }},
      {"star_02",
       [] {
         return Fx(0.9)
             .Note(BellPatch(2.0f, 0.9f), 0, 0.2, 88)
             .Noise(0, 0.5, 8500, 12000, 2.0f, 0.15f, 0.15)
             .Done(0.3f);
       }},
      {"star_03",
       [] {
         return Fx(1.1)
             .Note(BellPatch(2.0f, 0.9f), 0, 0.2, 91)
             .Note(BellPatch(2.0f, 0.6f), 0.08, 0.3, 96, 0.6f)
             .Noise(0, 0.6, 9000, 13000, 2.0f, 0.18f, 0.2)
             .Done(0.35f);
       }},
      {"star",
       [] {
         return Fx(0.45)
             .Note(BellPatch(4.0f, 1.2f, 0.3), 0, 0.08, 93)
             .Note(BellPatch(4.0f, 1.0f, 0.3), 0.05, 0.1, 100, 0.6f)
             .Done(0.2f);
       }},
      {"bomb",
       [] {
         return Fx(1.0, 5)
             .Tone(0, 0.6, 120, 35, Wave::Sine, 1.0f, 0.2)
             .Noise(0, 0.9, 2500, 200, 0.7f, 1.2f, 0.25)
             .Done(0.2f);
       }},
      {"passGold4_2",
       [] {
         Fx fx(0.9);
         // Whole-tone steps from 79 to 93, with velocity growing from 0.6 to 0.88.
         for (int i = 0; i < 8; ++i) fx.Note(BellPatch(3.0f, 0.5f, 0.25), i * 0.05, 0.05, 79 + 2 * i, 0.6f + 0.04f * i);
         return fx.Done(0.3f);
       }},
      {"miss", [] { return Fx(0.3).Tone(0, 0.25, 330, 200, Wave::Triangle, 0.8f, 0.1).Done(0.0f, 0.6f); }},
      {"pay",
       [] {
         return Fx(0.6, 9)
             .Noise(0, 0.05, 3000, 3000, 1.0f, 0.8f, 0.01)
             .Note(BellPatch(3.0f, 0.6f), 0.05, 0.1, 86)
             .Note(BellPatch(3.0f, 0.6f), 0.12, 0.2, 93)
             .Done(0.2f);
       }},
      {"fever",
       [] {
         Fx fx(1.3, 3);
         // The noise keeps the default decay, so it holds its level until its final fade and
         // overlaps the chord by 0.1 s.
         fx.Tone(0, 0.7, 200, 1600, Wave::Saw, 0.35f, 0.6).Noise(0, 0.7, 500, 9000, 1.5f, 0.4f);
         for (int n : {72, 76, 79}) fx.Note(BrassPatch(), 0.6, 0.45, n, 0.8f);
         return fx.Done(0.3f);
       }},
      {"landing",
       [] {
         return Fx(0.3, 4)
             .Tone(0, 0.25, 90, 50, Wave::Sine, 1.0f, 0.07)
             .Noise(0, 0.12, 900, 400, 0.8f, 0.5f, 0.03)
             .Done();
       }},
      {"note", [] { return Fx(0.25).Note(PluckPatch(Wave::Square, 0.12), 0, 0.05, 81).Done(0.15f); }},
      {"fall", [] { return Fx(0.8).Tone(0, 0.75, 1100, 180, Wave::Sine, 0.9f, 0.6).Done(); }},
      {"dead",
       [] {
         return Fx(0.9, 7)
             .Noise(0, 0.7, 3000, 300, 0.8f, 1.0f, 0.18)
             .Tone(0, 0.6, 400, 60, Wave::Saw, 0.4f, 0.25)
             .Done(0.15f);
       }},
      {"fireworks",
       [] {
         Fx fx(2.4, 11);
         // Timing has its own generator, so changes to the noise gestures don't shift the bursts.
         // The latest burst starts by 1.3 s and its noise ends by about 2.15 s, inside the 2.4 s
         // clip.
         Rng rng(77);
         for (int i = 0; i < 5; ++i) {
           double at = 0.3 * i + rng.Range(0.0, 0.1);
           fx.Tone(at, 0.25, 400, 1400, Wave::Sine, 0.2f, 0.2);
           fx.Noise(at + 0.25, 0.6, 5000, 1500, 0.9f, 0.9f, 0.15, 0.001);
           for (int k = 0; k < 6; ++k)
             fx.Noise(at + 0.3 + rng.Range(0.0, 0.5), 0.03, 7000, 7000, 2.0f, 0.5f, 0.01, 0.0005);
         }
         return fx.Done(0.3f);
       }},
      {"drift", [] { return Fx(0.9, 13).Noise(0, 0.85, 2200, 1800, 6.0f, 1.0f, 0.5, 0.05).Wobble(11, 0.35f).Done(); }},
  };
  return makers;
}

}  // namespace

StereoBuffer SoundEffects::Make(const std::string& name) {
  auto it = Makers().find(name);
  // An unknown name gives a buffer of zero frames, which WriteAll treats as an error.
  return it == Makers().end() ? StereoBuffer() : it->second();
}

StereoBuffer SoundEffects::MenuLoop() {
  const SongDesign& theme = SongLibrary::MenuTheme();
  Composer composer(theme);
  Score score = composer.Compose();
  StereoBuffer full = SongRenderer(theme).Render(score);
  // The loop length comes from the musical bars, not from the rendered buffer's size: 8 bars of 2
  // s would give 16 s.
  double bars = 0;
  for (const SectionPlan& s : theme.sections) bars += s.bars;
  return AudioEdit::Loop(full, bars * composer.BarSeconds());
}

std::string SoundEffects::FileName(const std::string& name) {
  return name + (name == MusicName::bgm ? ".mp3" : ".wav");
}

bool SoundEffects::WriteAll(const std::string& outDir, std::string& error) {
  for (const char* name : MusicName::AllClips) {
    const std::string path = (std::filesystem::path(outDir) / FileName(name)).string();
    // Converting to std::string compares the text rather than pointers.
    if (std::string(name) == MusicName::bgm) {
      if (!AudioFileWriter::WriteMp3(path, MenuLoop(), 128, error)) return false;
      continue;
    }
    StereoBuffer clip = Make(name);
    if (clip.frames() == 0) {
      error = std::string("no sound is made for \"") + name + "\"";
      return false;
    }
    if (!AudioFileWriter::WriteWav(path, clip, true, error)) return false;
  }
  return true;
}

}  // namespace tempodash::tools::synth
