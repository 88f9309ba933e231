#pragma once
// State-variable filter (topology-preserving form): stable at any cutoff, so
// envelopes can sweep it freely. One object filters one signal.
namespace tempodash::tools::synth {

class Filter {
 public:
  // cutoff in Hz (clamped below Nyquist), q = resonance (0.5 soft .. 5 sharp).
  void Set(double cutoff, double q, double sampleRate);
  float Low(float x);
  float Band(float x);
  float High(float x);

 private:
  void Tick(float x);
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
  double ic1_ = 0, ic2_ = 0;
  double low_ = 0, band_ = 0, high_ = 0;
};

}  // namespace tempodash::tools::synth
