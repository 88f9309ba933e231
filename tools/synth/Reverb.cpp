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

void StereoDelay::Process(StereoBuffer& send) const {
  const size_t d = static_cast<size_t>(seconds_ * kSampleRate);
  if (d == 0) return;
  std::vector<float> bl(d, 0.0f), br(d, 0.0f);
  size_t pos = 0;
  float lowL = 0.0f, lowR = 0.0f;
  for (size_t i = 0; i < send.frames(); ++i) {
    const float inL = send.left[i], inR = send.right[i];
    const float outL = bl[pos], outR = br[pos];
    // Ping-pong: each side feeds the other, through a gentle low-pass.
    lowL += 0.45f * (outR - lowL);
    lowR += 0.45f * (outL - lowR);
    bl[pos] = (inL + inR) * 0.5f + lowL * feedback_;
    br[pos] = lowR * feedback_;
    if (++pos == d) pos = 0;
    send.left[i] = outL;
    send.right[i] = outR;
  }
}

}  // namespace tempodash::tools::synth
