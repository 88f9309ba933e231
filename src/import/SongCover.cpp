/*
 * Draws a square picture from decoded audio and packs it as a PNG in memory. Png calls Paint,
 * which takes the spectrum and the loudness curve once and then builds each pixel from back to
 * front: gradient, loudness band, rings, rays, hub. Later layers add to or cover earlier ones, so
 * their order shapes the result. Nothing is kept between calls and nothing is random.
 */
#include "import/SongCover.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace tempodash {

using tools::levelgen::MonoAudio;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kWindow = 1024;
constexpr int kFrames = 160;  // spread evenly over the song

// A colour from hue (0..1), saturation and value.
std::array<double, 3> Hsv(double h, double s, double v) {
  // Wraps the hue, so callers may add or subtract offsets freely: 1.1 becomes 0.1 and -0.1 becomes
  // 0.9.
  h = h - std::floor(h);
  const double c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6.0, 2.0) - 1)), m = v - c;
  // A tiny negative hue can round to exactly 1.0 when wrapped; the modulo then turns sector 6 into
  // 0 and keeps the table index in range.
  const int sector = static_cast<int>(h * 6.0) % 6;
  const double table[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
  return {table[sector][0] + m, table[sector][1] + m, table[sector][2] + m};
}

// In-place radix-2 transform without scaling. The size must be a power of two, which kWindow has
// to respect.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the input in bit-reversed order, with j counting up from the top bit down. For n = 8,
  // index 1 (001) trades places with 4 (100); the i < j test stops a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Joins neighbouring transforms of half the length into one of length len, doubling until the
  // whole array is covered; wk steps round the unit circle.
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Loudness of `count` equal stretches of the song, 0..1.
std::vector<double> Loudness(const MonoAudio& audio, int count) {
  std::vector<double> level(static_cast<size_t>(count), 0.0);
  const size_t n = audio.samples.size();
  if (n == 0) return level;
  for (int k = 0; k < count; ++k) {
    // Multiplying before dividing makes each stretch start where the last one ended: 1000 samples
    // in 256 stretches give 0..3, then 3..7.
    const size_t from = n * static_cast<size_t>(k) / static_cast<size_t>(count);
    const size_t to = n * static_cast<size_t>(k + 1) / static_cast<size_t>(count);
    double sq = 0.0;
    // Every fourth sample is enough for a level, hence the quarter length in the divisor below.
    // Its floor of 1 covers stretches left empty when there are fewer samples than stretches.
    for (size_t i = from; i < to; i += 4) sq += static_cast<double>(audio.samples[i]) * audio.samples[i];
    level[static_cast<size_t>(k)] = std::sqrt(sq / std::max<double>(1.0, static_cast<double>(to - from) / 4.0));
  }
  const double top = *std::max_element(level.begin(), level.end());
  if (top > 0)
    for (double& v : level) v /= top;
  return level;
}

// Output callback for the PNG encoder; context is the string being filled. Appending works for one
// block or several.
void WritePng(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::vector<double> SongCover::Spectrum(const MonoAudio& audio) {
  std::vector<double> bands(kBands, 0.0);
  const size_t n = audio.samples.size();
  // Also keeps the unsigned n - kWindow below from wrapping round.
  if (n < static_cast<size_t>(kWindow) || audio.sampleRate <= 0) return bands;
  const double nyquist = audio.sampleRate / 2.0;
  // Bands spaced evenly in pitch from 40 Hz up to 16 kHz (or the file's top).
  const double low = 40.0, high = std::min(16000.0, nyquist);
  std::vector<std::complex<double>> buffer(kWindow);
  for (int f = 0; f < kFrames; ++f) {
    // Dividing by kFrames - 1 puts the first window at sample 0 and the last one flush with the
    // end of the song.
    const size_t at = (n - kWindow) * static_cast<size_t>(f) / static_cast<size_t>(kFrames - 1);
    for (int i = 0; i < kWindow; ++i) {
      // The taper brings both window ends to zero; a hard cut would spread energy into unrelated
      // bands.
      const double hann = 0.5 - 0.5 * std::cos(2 * kPi * i / (kWindow - 1));
      buffer[static_cast<size_t>(i)] = audio.samples[at + static_cast<size_t>(i)] * hann;
    }
    Fft(buffer);
    // Bin 0 is the constant offset, and for real input the upper half only mirrors the lower.
    for (int bin = 1; bin < kWindow / 2; ++bin) {
      const double hz = bin * nyquist / (kWindow / 2);
      if (hz < low || hz >= high) continue;
      // At 44100 Hz, bin 10 lies near 430.7 Hz: log(430.7 / 40) / log(400) * 48 is about 19.04, so
      // band 19.
      const int band = static_cast<int>(std::log(hz / low) / std::log(high / low) * kBands);
      bands[static_cast<size_t>(std::clamp(band, 0, kBands - 1))] += std::norm(buffer[static_cast<size_t>(bin)]);
    }
  }
  // Loudness is heard on a log scale: 60 dB below the loudest band is nothing.
  const double top = *std::max_element(bands.begin(), bands.end());
  // These are powers, so 60 dB is a factor of a million: a band at a thousandth of the top gets 1
  // - 3 / 6 = 0.5.
  for (double& b : bands) b = top > 0 && b > 0 ? std::clamp(1.0 + std::log10(b / top) / 6.0, 0.0, 1.0) : 0.0;
  return bands;
}

std::vector<unsigned char> SongCover::Paint(const MonoAudio& audio, double bpm) {
  const std::vector<double> bands = Spectrum(audio);
  const std::vector<double> loud = Loudness(audio, kSize);
  // 130 BPM gives a pace of 0.5 and so a hue of 0.31; tempos outside 60..200 take the end colours.
  const double pace = std::clamp((bpm - 60.0) / 140.0, 0.0, 1.0);
  const double hue = 0.62 - 0.62 * pace;  // blue at 60 BPM round to red at 200
  // The count comes from the tempo alone: 120 BPM gives 4 rings, 75 BPM gives 3.
  const int rings = std::clamp(static_cast<int>(std::lround(bpm / 30.0)), 2, 7);
  const auto sky = Hsv(hue, 0.75, 0.22), dusk = Hsv(hue + 0.08, 0.85, 0.75), glow = Hsv(hue - 0.1, 0.55, 1.0);
  std::vector<unsigned char> pixels(static_cast<size_t>(kSize) * kSize * 3);
  const double c = kSize / 2.0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double fy = static_cast<double>(y) / (kSize - 1);
      std::array<double, 3> rgb;
      for (int k = 0; k < 3; ++k)
        rgb[static_cast<size_t>(k)] = sky[static_cast<size_t>(k)] * (1 - fy) + dusk[static_cast<size_t>(k)] * fy * 0.7;
      // Measured from the pixel's centre; r is about 1 at the middle of each side and 1.41 in the
      // corners.
      const double dx = x + 0.5 - c, dy = y + 0.5 - c, r = std::hypot(dx, dy) / c;
      // The loudness band: the song left to right, rising from the middle line.
      const double band = loud[static_cast<size_t>(x)] * 0.32;
      const double above = 0.62 - fy;
      if (above < band && above > -band) {
        const double t = 1.0 - std::fabs(above) / std::max(band, 1e-6);
        for (int k = 0; k < 3; ++k) rgb[static_cast<size_t>(k)] += dusk[static_cast<size_t>(k)] * 0.35 * t;
      }
      // Rings of the bar.
      for (int i = 1; i <= rings; ++i) {
        // With 4 rings the radii run from 0.3175 to 0.73. The distance is scaled back to pixels,
        // so the line stays equally thin on each ring.
        const double ringR = 0.18 + 0.55 * i / rings;
        const double d = std::fabs(r - ringR) * c;
        if (d < 1.5)
          for (int k = 0; k < 3; ++k)
            rgb[static_cast<size_t>(k)] += glow[static_cast<size_t>(k)] * 0.18 * (1.5 - d) / 1.5;
      }
      // Spectrum rays, clockwise from the top.
      double angle = std::atan2(dx, -dy) / (2 * kPi);
      // The left half comes out negative: straight left is -0.25, which becomes 0.75 and falls in
      // band 36 of 48.
      if (angle < 0) angle += 1.0;
      const double slot = angle * kBands;
      const int b = std::clamp(static_cast<int>(slot), 0, kBands - 1);
      const double inSlot = slot - b;
      const double reach = 0.2 + 0.72 * bands[static_cast<size_t>(b)];
      // Leaving out 15% of the slot on both sides keeps neighbouring rays apart.
      if (r > 0.2 && r < reach && inSlot > 0.15 && inSlot < 0.85) {
        const double t = (r - 0.2) / 0.72;
        const auto ray = Hsv(hue + 0.35 * static_cast<double>(b) / kBands, 0.6, 1.0);
        for (int k = 0; k < 3; ++k)
          rgb[static_cast<size_t>(k)] =
              rgb[static_cast<size_t>(k)] * 0.25 + ray[static_cast<size_t>(k)] * (0.95 - 0.4 * t);
      }
      // The hub: a soft disc in the glow colour.
      if (r < 0.16)
        for (int k = 0; k < 3; ++k)
          rgb[static_cast<size_t>(k)] = glow[static_cast<size_t>(k)] * (0.6 + 0.4 * (1 - r / 0.16));
      // The layers can add up to more than 1, so each channel is clamped before it is rounded to a
      // byte.
      unsigned char* p = &pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 3];
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<unsigned char>(std::clamp(rgb[static_cast<size_t>(k)], 0.0, 1.0) * 255.0 + 0.5);
    }
  return pixels;
}

std::string SongCover::Png(const MonoAudio& audio, double bpm) {
  const std::vector<unsigned char> pixels = Paint(audio, bpm);
  std::string png;
  if (!stbi_write_png_to_func(WritePng, &png, kSize, kSize, 3, pixels.data(), kSize * 3)) png.clear();
  return png;
}

}  // namespace tempodash
