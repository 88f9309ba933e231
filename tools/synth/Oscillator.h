#pragma once
// Band-limited oscillators (polyBLEP saw and square, plain sine and triangle).
// The phase runs in [0, 1); each call advances it by one sample.
namespace tempodash::tools::synth {

enum class Wave { Sine, Saw, Square, Triangle };

class Oscillator {
 public:
  explicit Oscillator(double startPhase = 0.0) : phase_(startPhase) {}
  // One sample at `freq` Hz; `phaseMod` (in cycles) bends the phase for FM.
  float Next(Wave wave, double freq, double sampleRate, double phaseMod = 0.0);

 private:
  double phase_;
};

}  // namespace tempodash::tools::synth
