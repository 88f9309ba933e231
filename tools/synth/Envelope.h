#pragma once
// Attack-decay-sustain-release envelope as a function of time, so a note can be
// rendered from any sample without running state.
namespace tempodash::tools::synth {

struct Envelope {
  double attack = 0.005;  // seconds to full level
  double decay = 0.1;  // seconds (time constant scale) towards sustain
  double sustain = 0.7;  // level while held
  double release = 0.1;  // seconds to fade after the note ends

  // Level at `t` seconds after note-on for a note held `held` seconds.
  double At(double t, double held) const;
  // Seconds after note-on when the level has faded out.
  double End(double held) const { return held + release; }
};

}  // namespace tempodash::tools::synth
