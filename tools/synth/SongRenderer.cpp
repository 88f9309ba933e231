/*
 * Renders a score to audio: each part goes through its own instrument into a separate buffer, and
 * the mixer joins the buffers. They share one frame count, taken from the song's length or a
 * shorter limit. The design is held by reference, so it must outlive the renderer.
 */
#include "tools/synth/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "tools/synth/AudioEdit.h"
#include "tools/synth/Mixer.h"

namespace tempodash::tools::synth {

namespace {

// Keeps only the notes that start before the cut.
template <typename T>
std::vector<T> Before(const std::vector<T>& events, double limit) {
  if (limit <= 0.0) return events;
  std::vector<T> kept;
  for (const T& e : events) {
    double start;
    // The choice must be made at compile time: DrumHit keeps its start in time, the note type in
    // start, and a plain if would have to compile both.
    if constexpr (std::is_same_v<T, DrumHit>) start = e.time;
    else start = e.start;
    if (start < limit) kept.push_back(e);
  }
  return kept;
}

}  // namespace

StereoBuffer SongRenderer::Render(const Score& score, double maxSeconds) const {
  const double length = maxSeconds > 0.0 ? std::min(maxSeconds, score.length) : score.length;
  const size_t frames = static_cast<size_t>(std::llround(length * kSampleRate));
  const double beat = 60.0 / design_.bpm;

  StereoBuffer lead(frames), pad(frames), bass(frames), arp(frames), drums(frames);
  Instrument(design_.lead).RenderAll(Before(score.lead, length), lead);
  Instrument(design_.pad).RenderAll(Before(score.pad, length), pad);
  Instrument(design_.bass).RenderAll(Before(score.bass, length), bass);
  Instrument(design_.arp).RenderAll(Before(score.arp, length), arp);
  DrumKit(design_.drums, design_.seed).RenderAll(Before(score.drums, length), drums);

  // Dotted-eighth echoes sit between the beats and never blur the groove.
  Mixer mixer(frames, beat * 0.75, 0.38f, 0.82f, 0.3f);
  mixer.SetKicks(score.kicks, beat * 0.6);
  mixer.Add(drums, {1.0f, 0.06f, 0.0f, 0.0f});
  mixer.Add(bass, {0.9f, 0.0f, 0.0f, design_.duck});
  mixer.Add(pad, {0.55f, 0.45f, 0.0f, design_.duck});
  // The last figure is the duck depth. The arp takes 60 percent of the song's value, so 0.6
  // becomes 0.36.
  mixer.Add(arp, {0.45f, 0.25f, 0.3f, design_.duck * 0.6f});
  mixer.Add(lead, {0.6f, 0.3f, 0.25f, 0.0f});
  StereoBuffer out = mixer.Finish(0.9f);
  // A limit at or past the song's end skips this, which leaves the natural ending unfaded.
  if (maxSeconds > 0.0 && maxSeconds < score.length) out = AudioEdit::Cut(out, 0.0, length, 0.0, 0.5);
  return out;
}

}  // namespace tempodash::tools::synth
