#pragma once
// A stereo float signal at the tools' sample rate.
#include <cstddef>
#include <vector>

namespace tempodash::tools::synth {

constexpr int kSampleRate = 44100;

struct StereoBuffer {
  std::vector<float> left, right;

  explicit StereoBuffer(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t frames() const { return left.size(); }
  void Resize(size_t frames) {
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
  }
  // Adds a mono sample at `frame` with an equal-power-ish pan in [-1, 1].
  void Add(size_t frame, float value, float pan) {
    if (frame >= left.size()) return;
    left[frame] += value * (1.0f - pan) * 0.5f * 1.41f;
    right[frame] += value * (1.0f + pan) * 0.5f * 1.41f;
  }
};

}  // namespace tempodash::tools::synth
