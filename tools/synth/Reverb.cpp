/*
 * Replaces each channel of a send buffer with its reverberation. Eight combs run side by side on a
 * quietened input and are summed, then four allpasses in series thicken the echoes. The delay
 * lines are rebuilt for each channel and call, so no tail carries over.
 */
#include "tools/synth/Reverb.h"

#include <array>
#include <vector>

namespace tempodash::tools::synth {

namespace {

class Comb {
 public:
  explicit Comb(size_t size) : buf_(size, 0.0f) {}
  float Process(float x, float feedback, float damp) {
    float y = buf_[pos_];
    // Smoothing inside the loop makes highs fade faster with each pass. Feedback has to stay below
    // 1 for the tail to die away.
    store_ = y * (1.0f - damp) + store_ * damp;
    buf_[pos_] = x + store_ * feedback;
    if (++pos_ == buf_.size()) pos_ = 0;
    return y;
  }

 private:
  std::vector<float> buf_;
  size_t pos_ = 0;
  float store_ = 0.0f;
};

class Allpass {
 public:
  explicit Allpass(size_t size) : buf_(size, 0.0f) {}
  float Process(float x) {
    float b = buf_[pos_];
    float y = -x + b;
    // A single 1 comes out as -1, then 1, 0.5, 0.25 at intervals of the buffer length.
    buf_[pos_] = x + b * 0.5f;
    if (++pos_ == buf_.size()) pos_ = 0;
    return y;
  }

 private:
  std::vector<float> buf_;
  size_t pos_ = 0;
};

constexpr std::array<size_t, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllpasses{556, 441, 341, 225};
// Longer delays on the right, such as 1139 samples against 1116, make the two sides differ.
constexpr size_t kStereoSpread = 23;

void ProcessSide(std::vector<float>& signal, size_t spread, float room, float damp) {
  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;
  for (size_t c : kCombs) combs.emplace_back(c + spread);
  for (size_t a : kAllpasses) allpasses.emplace_back(a + spread);
  for (float& s : signal) {
    const float in = s * 0.015f;
    float out = 0.0f;
    for (Comb& c : combs) out += c.Process(in, room, damp);
    for (Allpass& a : allpasses) out = a.Process(out);
    s = out;
  }
}

}  // namespace

void Reverb::Process(StereoBuffer& send) const {
  ProcessSide(send.left, 0, room_, damp_);
  ProcessSide(send.right, kStereoSpread, room_, damp_);
}

}  // namespace tempodash::tools::synth
