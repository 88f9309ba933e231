#pragma once
// A subtractive / FM synthesiser voice described by a patch: up to two
// oscillators (the first with unison copies), a sub oscillator, optional
// phase modulation, a resonant low-pass with its own envelope, and vibrato.
// Pads, basses, leads, plucks, bells and keys are all patches of this one voice.
#include <vector>

#include "tools/synth/Envelope.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/StereoBuffer.h"

namespace tempodash::tools::synth {

struct Patch {
  Wave wave1 = Wave::Saw;
  Wave wave2 = Wave::Square;
  float level2 = 0.0f;  // second oscillator level (0 = off)
  int octave2 = 0;  // second oscillator octave offset
  float detune2 = 0.0f;  // cents
  int unison = 1;  // copies of the first oscillator
  float spread = 0.0f;  // cents between unison copies
  float width = 0.0f;  // stereo spread of unison copies (0..1)
  float sub = 0.0f;  // sine one octave below
  float fmRatio = 0.0f;  // modulator frequency / note frequency
  float fmIndex = 0.0f;  // modulation depth in cycles at note-on (0 = no FM)
  float fmDecay = 0.3f;  // seconds for the modulation depth to fall
  Envelope amp;
  Envelope filterEnv{0.005, 0.2, 0.0, 0.2};
  float cutoff = 1800.0f;  // Hz at velocity 1 with the envelope closed
  float envAmount = 0.0f;  // Hz added at the envelope's peak
  float keyTrack = 0.0f;  // 1 = cutoff follows pitch fully
  float resonance = 0.7f;
  float vibratoRate = 0.0f;  // Hz
  float vibratoCents = 0.0f;
  float vibratoDelay = 0.2f;  // seconds before vibrato fades in
  float gain = 0.3f;
  bool filterOff = false;
};

struct NoteEvent {
  double start = 0;  // seconds
  double length = 0;  // seconds held
  int midi = 60;
  float velocity = 1.0f;
  float pan = 0.0f;
  float brightness = 1.0f;  // cutoff multiplier (filter sweeps of build-ups)
};

class Instrument {
 public:
  explicit Instrument(Patch patch) : patch_(patch) {}
  const Patch& patch() const { return patch_; }
  // Mixes one note into `out`.
  void Render(const NoteEvent& note, StereoBuffer& out) const;
  void RenderAll(const std::vector<NoteEvent>& notes, StereoBuffer& out) const {
    for (const NoteEvent& n : notes) Render(n, out);
  }
  static double MidiToHz(double midi);

 private:
  Patch patch_;
};

}  // namespace tempodash::tools::synth
