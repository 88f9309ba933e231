/*
 * Renders one note of a patch and adds it to a stereo buffer. The detuned copies of the first
 * oscillator are panned apart, the second oscillator and the sub are added equally to both sides,
 * and each side then runs through its own low-pass before the amplitude envelope, gain and pan.
 * Oscillators and filters are created per note, so notes can overlap or be rendered in any order.
 */
#include "tools/synth/Instrument.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Filter.h"

namespace tempodash::tools::synth {

double Instrument::MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void Instrument::Render(const NoteEvent& note, StereoBuffer& out) const {
  const Patch& p = patch_;
  const double sr = kSampleRate;
  const double base = MidiToHz(note.midi);
  // The release comes after the held length, so the note sounds longer than note.length.
  const double endTime = p.amp.End(note.length);
  const size_t first = static_cast<size_t>(std::max(0.0, note.start * sr));
  const size_t count = static_cast<size_t>(endTime * sr);
  const int unison = std::max(1, p.unison);

  std::vector<Oscillator> oscs;
  std::vector<double> ratios;
  std::vector<float> pans;
  for (int u = 0; u < unison; ++u) {
    // Spread the copies evenly in pitch and stereo; fixed start phases keep the
    // render repeatable while avoiding a phasey identical start.
    double offset = unison == 1 ? 0.0 : (u / double(unison - 1) - 0.5) * p.spread;
    // The spread is the whole distance from the lowest to the highest copy: three copies at 20
    // cents sit at -10, 0 and +10.
    ratios.push_back(std::pow(2.0, offset / 1200.0));
    pans.push_back(unison == 1 ? 0.0f : static_cast<float>((u / double(unison - 1) - 0.5) * 2.0 * p.width));
    oscs.emplace_back(0.137 * u);
  }
  Oscillator osc2(0.25), subOsc(0.0), modOsc(0.0);
  const double ratio2 = std::pow(2.0, p.octave2 + p.detune2 / 1200.0);
  Filter filterL, filterR;
  const double keyCut = std::pow(base / 261.6, p.keyTrack);
  // Detuned copies drift in and out of phase, so their level grows roughly with the square root of
  // their number; four copies are scaled by 0.5.
  const float unisonNorm = 1.0f / std::sqrt(static_cast<float>(unison));

  // Envelopes and vibrato move slowly: evaluate them every 16 samples and
  // interpolate in between.
  constexpr size_t kBlock = 16;
  // env1 starts at the level for time zero because the first block moves it into env0 before
  // looking 16 samples ahead.
  double env0 = p.amp.At(0.0, note.length), env1 = env0, vib = 1.0;
  for (size_t i = 0; i < count; ++i) {
    const double t = i / sr;
    if (i % kBlock == 0) {
      env0 = env1;
      env1 = p.amp.At((i + kBlock) / sr, note.length);
      if (!p.filterOff) {
        // Softer notes are also darker: velocity 0.5 multiplies the cutoff by 0.8.
        double cut = (p.cutoff + p.envAmount * p.filterEnv.At(t, note.length)) * keyCut * note.brightness *
                     (0.6 + 0.4 * note.velocity);
        filterL.Set(cut, p.resonance, sr);
        filterR.Set(cut, p.resonance, sr);
      }
      vib = 1.0;
      if (p.vibratoCents > 0.0f && t > p.vibratoDelay) {
        // Vibrato depth grows from zero over 0.3 s after the delay, so the pitch does not jump
        // when it sets in.
        double depth = std::min(1.0, (t - p.vibratoDelay) / 0.3) * p.vibratoCents;
        vib = std::pow(2.0, depth * std::sin(2.0 * 3.14159265358979 * p.vibratoRate * t) / 1200.0);
      }
    }
    const double env = env0 + (env1 - env0) * static_cast<double>(i % kBlock) / kBlock;
    const double freq = base * vib;
    double mod = 0.0;
    if (p.fmIndex > 0.0f) {
      // Depth in cycles, scaled so that an index of 1 is a bright but not harsh bell.
      double index = 0.4 * p.fmIndex * std::exp(-t / p.fmDecay);
      mod = index * modOsc.Next(Wave::Sine, freq * p.fmRatio, sr);
    }
    float l = 0.0f, r = 0.0f;
    for (int u = 0; u < unison; ++u) {
      float s = oscs[u].Next(p.wave1, freq * ratios[u], sr, mod) * unisonNorm;
      l += s * (1.0f - pans[u]);
      r += s * (1.0f + pans[u]);
    }
    float common = 0.0f;
    if (p.level2 > 0.0f) common += p.level2 * osc2.Next(p.wave2, freq * ratio2, sr);
    if (p.sub > 0.0f) common += p.sub * subOsc.Next(Wave::Sine, freq * 0.5, sr);
    l += common;
    r += common;
    if (!p.filterOff) {
      l = filterL.Low(l);
      r = filterR.Low(r);
    }
    const float g = static_cast<float>(env) * p.gain * note.velocity;
    const size_t frame = first + i;
    // Frames only increase, so once one lies past the buffer the rest of the note can be dropped.
    if (frame >= out.frames()) break;
    out.left[frame] += l * g * (1.0f - note.pan) * 0.7f;
    out.right[frame] += r * g * (1.0f + note.pan) * 0.7f;
  }
}

}  // namespace tempodash::tools::synth
