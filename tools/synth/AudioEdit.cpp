/*
 * Both edits turn seconds into whole frames at kSampleRate, limit them to the input's length and
 * return a new buffer, leaving the input untouched.
 */
#include "tools/synth/AudioEdit.h"

#include <algorithm>
#include <cmath>

namespace tempodash::tools::synth {

StereoBuffer AudioEdit::Cut(const StereoBuffer& in, double start, double seconds, double fadeIn, double fadeOut) {
  const size_t from = std::min(in.frames(), static_cast<size_t>(std::llround(start * kSampleRate)));
  // from is at most the frame count here, so the subtraction cannot wrap; a cut that runs past the
  // end comes out shorter.
  const size_t count = std::min(in.frames() - from, static_cast<size_t>(std::llround(seconds * kSampleRate)));
  StereoBuffer out(count);
  const double inFrames = std::max(1.0, fadeIn * kSampleRate), outFrames = std::max(1.0, fadeOut * kSampleRate);
  for (size_t i = 0; i < count; ++i) {
    double g = 1.0;
    if (fadeIn > 0.0) g = std::min(g, i / inFrames);
    // Taking the smaller gain keeps overlapping fades from multiplying; the last frame gets gain
    // 0.
    if (fadeOut > 0.0) g = std::min(g, (count - 1 - i) / outFrames);
    out.left[i] = in.left[from + i] * static_cast<float>(g);
    out.right[i] = in.right[from + i] * static_cast<float>(g);
  }
  return out;
}

StereoBuffer AudioEdit::Loop(const StereoBuffer& in, double loopSeconds) {
  const size_t loop = std::min(in.frames(), static_cast<size_t>(std::llround(loopSeconds * kSampleRate)));
  StereoBuffer out(loop);
  for (size_t i = 0; i < in.frames(); ++i) {
    out.left[i % loop] += in.left[i];
    out.right[i % loop] += in.right[i];
  }
  float peak = 1e-9f;
  for (size_t i = 0; i < loop; ++i) peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
  // The folded tail can push the sum past full scale, so a peak of 1.9 halves the whole clip.
  if (peak > 0.95f)
    for (size_t i = 0; i < loop; ++i) {
      out.left[i] *= 0.95f / peak;
      out.right[i] *= 0.95f / peak;
    }
  return out;
}

}  // namespace tempodash::tools::synth
