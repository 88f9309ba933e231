/*
 * Draws a short rhythm-game animation frame by frame, along with a still end picture and an
 * install banner. Text is rendered to masks once at construction, and the drawing methods paint
 * those masks and simple shapes onto a fresh raster. A frame's index becomes a time; the backdrop
 * is painted first, then the intro, play and outro scenes are layered over it with overlapping
 * fades. No state is carried between frames, so they can be drawn in any order.
 */
#include "tools/housead/OrblineArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tempodash::tools::housead {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBeat = 0.5f;  // 120 beats a minute
constexpr float kPlayStart = 2.2f;  // first landing
constexpr int kLandings = 15;  // the last one at 9.2 s
constexpr float kOutroStart = 9.3f;
constexpr float kLaneX[3] = {92.0f, 180.0f, 268.0f};
// One lane per tile. The two entries past the last landing give the final hop a target and keep
// tiles coming ahead of the ball.
constexpr int kLanes[kLandings + 2] = {1, 0, 1, 2, 2, 1, 0, 0, 1, 2, 1, 0, 2, 1, 1, 0, 2};
constexpr float kLandY = 430.0f;
constexpr float kTileGap = 110.0f;
constexpr float kBall = 16.0f;

const Rgb kSkyTop = Hex(0x12093A), kSkyBottom = Hex(0x3E1366);
const Rgb kLit = Hex(0xE8FFFF), kMid = Hex(0x3FD8F0), kDark = Hex(0x1B3C9E);
const Rgb kCyan = Hex(0x39FAFD), kPink = Hex(0xFF4FA0), kYellow = Hex(0xFFD84A), kTeal = Hex(0x2FE6CA);
const Rgb kOrange = Hex(0xFF8A3D), kWhite{1, 1, 1}, kMuted = Hex(0xB8C2E0), kGold = Hex(0xFFD700);
const Rgb kAccents[3] = {kPink, kYellow, kCyan};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Eases from 0 at a to 1 at b; the two must differ. Smooth(1.9, 2.3, 2.1) has t = 0.5 and gives
// 0.25 * 2 = 0.5.
float Smooth(float a, float b, float v) {
  const float t = Clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}
// Runs from 0 to 1 but overshoots on the way: at t = 0.7 it is about 1.08, so whatever it moves or
// sizes passes its target before settling.
float OutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}
// A fixed scatter of background stars.
float Scatter(int i, int salt) {
  // Unsigned arithmetic wraps, so the hash is well defined, and a given star and salt yield the
  // same value in [0, 1) in every frame.
  unsigned h = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h % 10000u) / 10000.0f;
}
void Pill(Raster& r, float cx, float cy, float w, float h, Rgb top, Rgb bottom, float a) {
  r.RoundedGradient(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, h / 2, top, bottom, a);
}

}  // namespace

OrblineArt::OrblineArt() {
  for (int i = 0; i < 7; ++i) letters_[i] = TextMask::Render(std::string(1, kTitle[i]), 60, true);
  title_ = TextMask::Render(kTitle, 60, true);
  tagline_ = TextMask::Render("Tap. Bounce. Shine.", 24, false);
  outroLine_ = TextMask::Render("Tap to the beat!", 26, false);
  endLine_ = TextMask::Render("Tap to the beat. Bounce forever.", 28, false);
  tap_ = TextMask::Render("TAP!", 26, true);
  perfect_ = TextMask::Render("PERFECT!", 40, true);
  great_ = TextMask::Render("GREAT!", 40, true);
  scoreLabel_ = TextMask::Render("SCORE", 13, true);
  playFree_ = TextMask::Render("PLAY FREE", 26, true);
  download_ = TextMask::Render("DOWNLOAD NOW", 34, true);
  stars_ = TextMask::Render("\u2605\u2605\u2605\u2605\u2605", 40, true);
  rating_ = TextMask::Render("4.8  \u00b7  Free to play", 26, false);
  bannerTitle_ = TextMask::Render("Orbline", 38, true);
  bannerLine_ = TextMask::Render("Tap the sphere to the beat", 22, false);
  bannerStars_ = TextMask::Render("\u2605\u2605\u2605\u2605\u2605  4.8", 20, true);
  install_ = TextMask::Render("INSTALL", 28, true);
  // Entry n is the score after n landings at 150 points each, up to 2250 after the fifteenth.
  for (int n = 0; n <= kLandings; ++n) scores_[n] = TextMask::Render(std::to_string(n * 150), 26, true);
  for (int n = 1; n <= kLandings; ++n) combos_[n] = TextMask::Render("COMBO x" + std::to_string(n), 18, true);
}

// Positions are laid out around x = 180; the end picture passes a scale of 1.5, which moves the
// centre to 270.
void OrblineArt::Backdrop(Raster& r, float t, float scale) const {
  r.VerticalGradient(kSkyTop, kSkyBottom);
  const float cx = 180 * scale, cy = 330 * scale;
  // A ring rolls out from the middle on every beat.
  for (int k = 0; k < 2; ++k) {
    // The two rings are half a cycle apart. At t = 0.6 the phases are 0.2 and 0.7, giving radii of
    // 124 and 334; a ring has faded out by the time its phase wraps.
    const float phase = std::fmod(t / kBeat + k * 0.5f, 1.0f);
    r.Ring(cx, cy, (40 + 420 * phase) * scale, 3 * scale, Mix(kPink, kCyan, phase), 0.16f * (1 - phase));
  }
  for (int i = 0; i < 36; ++i) {
    const float x = Scatter(i, 1) * r.width(), y = Scatter(i, 2) * r.height();
    const float twinkle = 0.35f + 0.3f * std::sin(t * 3.0f + i * 1.7f);
    r.Disc(x, y, (0.8f + 1.2f * Scatter(i, 3)) * scale, kWhite, twinkle);
  }
  // The top stays calm and dark under the corner controls.
  const int band = static_cast<int>(90 * scale);
  for (int y = 0; y < band; ++y)
    for (int x = 0; x < r.width(); ++x) r.Blend(x, y, {0, 0, 0.02f}, 0.4f * (1.0f - static_cast<float>(y) / band));
}

void OrblineArt::Title(Raster& r, float cx, float cy, float scale, float alpha) const {
  r.Glow(cx, cy, 170 * scale, kPink, 0.22f * alpha);
  r.Text(title_, cx + 3 * scale, cy + 4 * scale, kPink, 0.85f * alpha, scale);
  r.Text(title_, cx, cy, kWhite, alpha, scale);
}

void OrblineArt::Intro(Raster& r, float t, float alpha) const {
  float total = 0;
  for (const TextMask& m : letters_) total += m.width + 2.0f;
  float x = 180 - total / 2;
  r.Glow(180, 200, 170, kPink, 0.22f * alpha * Smooth(0.3f, 1.0f, t));
  for (int i = 0; i < 7; ++i) {
    // Letter i starts 0.09 s after the one before and takes 0.45 s, so the seventh starts at 0.69
    // s and settles at 1.14 s.
    const float q = Clamp01((t - (0.15f + 0.09f * i)) / 0.45f);
    const float y = -60 + (200 + 60) * OutBack(q);
    const float cx = x + letters_[i].width / 2.0f;
    r.Text(letters_[i], cx + 3, y + 4, kPink, 0.85f * alpha * Clamp01(q * 3), 1.0f);
    r.Text(letters_[i], cx, y, kWhite, alpha * Clamp01(q * 3), 1.0f);
    x += letters_[i].width + 2.0f;
  }
  r.Text(tagline_, 180, 265, kTeal, alpha * Smooth(1.1f, 1.5f, t));
  // The sphere drops in and bounces to rest.
  float y = -40;
  if (t >= 0.5f && t < 1.0f) {
    const float q = (t - 0.5f) / 0.5f;
    // Squaring q makes the fall speed up as under gravity, and q = 1 gives y = 400, where the
    // bounce takes over without a jump.
    y = -40 + 440 * q * q;
  } else if (t >= 1.0f) {
    // The absolute sine returns to 400 every half second while the exponential shrinks the height;
    // at t = 1.25 the sphere is about 46 pixels up.
    y = 400 - std::fabs(std::sin((t - 1.0f) * 2 * kPi)) * 80 * std::exp(-(t - 1.0f) * 2.2f);
  }
  r.Glow(180, y, 110, kCyan, 0.35f * alpha);
  r.Sphere(180, y, 34, kLit, kMid, kDark, alpha);
}

void OrblineArt::Play(Raster& r, float t, float alpha) const {
  // At t = 3.45 p is 2.5: the ball is halfway from tile 2 to tile 3, tile 2 has moved down to 430
  // + 55 = 485 and tile 3 is at 375.
  const float p = (t - kPlayStart) / kBeat;  // landings so far, with the hop in between
  auto tileY = [p](int k) { return kLandY + (p - static_cast<float>(k)) * kTileGap; };
  const int last = std::clamp(static_cast<int>(std::floor(p)), 0, kLandings - 1);
  const float hop = std::clamp(p - static_cast<float>(last), 0.0f, 1.0f);
  for (int k = 0; k < kLandings + 2; ++k) {
    const float y = tileY(k);
    if (y < -30 || y > 680) continue;
    const Rgb c = kAccents[k % 3];
    // Before the first landing last is clamped to 0, so without the p >= 0 test tile 0 would light
    // up too soon. The flash lasts 0.35 of a hop, or 0.175 s.
    const float lit = (k == last && p >= 0) ? 1.0f - Clamp01(hop / 0.35f) : 0.0f;
    r.Glow(kLaneX[kLanes[k]], y, 70, c, (0.18f + 0.4f * lit) * alpha);
    r.RoundedGradient(kLaneX[kLanes[k]] - 42, y - 9, kLaneX[kLanes[k]] + 42, y + 9, 9,
                      Mix(c, kWhite, 0.35f + 0.5f * lit), Mix(c, {0, 0, 0}, 0.25f), alpha);
  }
  // Sideways movement is eased while the height follows half a sine, so the ball is back at rest
  // height on each landing. That height is 430 - 9 - 16 = 405: half the tile's thickness and the
  // ball's radius above the tile's centre.
  auto ballAt = [&](float q) {
    const int from = std::clamp(static_cast<int>(std::floor(q)), 0, kLandings - 1);
    const float f = std::clamp(q - static_cast<float>(from), 0.0f, 1.0f);
    const float e = f * f * (3 - 2 * f);
    const float bx = kLaneX[kLanes[from]] + (kLaneX[kLanes[from + 1]] - kLaneX[kLanes[from]]) * e;
    const float by = kLandY - 9 - kBall - std::sin(kPi * f) * 95;
    return std::pair<float, float>{bx, by};
  };
  // Until the first landing the ball waits at rest height while tile 0 comes down to meet it.
  const float q = std::max(p, 0.0f);
  // The trail samples six earlier positions, drawn oldest and smallest first so that newer ones
  // cover them.
  for (int i = 6; i >= 1; --i) {
    auto [tx, ty] = ballAt(std::max(q - 0.07f * i, 0.0f));
    r.Disc(tx, ty, kBall * (1 - i * 0.11f), kCyan, alpha * 0.22f * (1 - i / 7.0f));
  }
  // Bursts, calls and the score follow each landing.
  if (p >= 0) {
    const int j = last;
    const float age = (p - static_cast<float>(j)) * kBeat;
    const float lx = kLaneX[kLanes[j]], ly = tileY(j);
    // Shorter than the 0.5 s beat, so a burst is over before the next landing replaces it.
    if (age < 0.45f) {
      const float fade = 1 - age / 0.45f;
      r.Ring(lx, ly, 14 + 120 * age, 3, kWhite, 0.8f * fade * alpha);
      for (int i = 0; i < 10; ++i) {
        const float a = 2 * kPi * i / 10 + static_cast<float>(j);
        r.Disc(lx + std::cos(a) * 170 * age, ly + std::sin(a) * 170 * age, 4.5f * fade + 0.5f, kAccents[(i + j) % 3],
               fade * alpha);
      }
      // The first landing gets a burst but no call, so the combos shown run from x2 to x15.
      if (j >= 1) {
        const float pop = 0.6f + 0.5f * OutBack(Clamp01(age / 0.15f));
        const float callAlpha = alpha * (1 - Smooth(0.3f, 0.45f, age));
        const TextMask& call = j % 3 == 2 ? great_ : perfect_;
        r.Text(call, 180 + 2, 292 - age * 40 + 3, kPink, callAlpha * 0.9f, pop);
        r.Text(call, 180, 292 - age * 40, j % 2 ? kYellow : kWhite, callAlpha, pop);
        r.Text(combos_.at(j + 1), 180, 334 - age * 40, kTeal, callAlpha);
      }
    }
    // The tap cue pulses on the beat.
    r.Ring(180, 505, 24 + 44 * Clamp01(age / kBeat), 3, kWhite, 0.6f * (1 - Clamp01(age / kBeat)) * alpha);
    r.Disc(180, 505, 22, kWhite, 0.14f * alpha);
    r.Text(tap_, 180, 505, kWhite, 0.95f * alpha, 1.0f + 0.18f * (1 - Clamp01(age / 0.15f)));
    r.Text(scoreLabel_, 180, 28, kMuted, alpha);
    r.Text(scores_.at(j + 1), 180, 52, kWhite, alpha);
  }
  auto [bx, by] = ballAt(q);
  r.Glow(bx, by, 60, kCyan, 0.45f * alpha);
  r.Sphere(bx, by, kBall, kLit, kMid, kDark, alpha);
}

void OrblineArt::Outro(Raster& r, float t) const {
  const float u = t - kOutroStart;
  if (u < 0) return;
  if (u < 0.4f) r.Glow(180, 310, 420, kWhite, 0.35f * (1 - u / 0.4f));
  const float grow = OutBack(Clamp01(u / 0.6f));
  const float rr = 40 + 55 * grow;
  r.Glow(180, 310, rr * 3.2f, kCyan, 0.5f);
  // Dots on the upper half of the orbit are drawn before the sphere and the rest after it, so they
  // pass behind and then in front. Both loops must compute the same angle, or a dot could vanish
  // or appear twice.
  for (int i = 0; i < 3; ++i) {
    const float a = t * 2.5f + i * 2 * kPi / 3;
    if (std::sin(a) < 0) r.Disc(180 + std::cos(a) * rr * 1.6f, 310 + std::sin(a) * rr * 0.45f, 7, kAccents[i]);
  }
  r.Sphere(180, 310, rr, kLit, kMid, kDark);
  for (int i = 0; i < 3; ++i) {
    const float a = t * 2.5f + i * 2 * kPi / 3;
    if (std::sin(a) >= 0) r.Disc(180 + std::cos(a) * rr * 1.6f, 310 + std::sin(a) * rr * 0.45f, 7, kAccents[i]);
  }
  const float titleIn = Clamp01((u - 0.2f) / 0.5f);
  if (titleIn > 0) Title(r, 180, 130, 0.4f + 0.6f * OutBack(titleIn), Clamp01(titleIn * 2));
  r.Text(outroLine_, 180, 452, kTeal, Clamp01((u - 0.6f) / 0.4f));
  const float pillIn = Clamp01((u - 0.9f) / 0.35f);
  if (pillIn > 0) {
    const float s = (0.5f + 0.5f * OutBack(pillIn)) * (1 + 0.04f * std::sin(u * 6.0f));
    r.Glow(180, 505, 150 * s, kPink, 0.25f * pillIn);
    Pill(r, 180, 505, 210 * s, 56 * s, kPink, kOrange, pillIn);
    r.Text(playFree_, 180, 505, kWhite, pillIn, s);
  }
}

Raster OrblineArt::Frame(int index) const {
  const float t = static_cast<float>(index) / kFps;
  Raster r(kWidth, kHeight);
  Backdrop(r, t, 1.0f);
  // Each time window reaches at least as far as its fade, so a scene has zero alpha when it is
  // switched in or out. At t = 2.1 the intro is at 0.5 and play at about 0.32.
  if (t < 2.4f) Intro(r, t, 1.0f - Smooth(1.9f, 2.3f, t));
  if (t > 1.95f && t < 9.5f) Play(r, t, Smooth(1.95f, 2.35f, t) * (1.0f - Smooth(9.2f, 9.45f, t)));
  Outro(r, t);
  return r;
}

Raster OrblineArt::EndPicture() const {
  Raster r(kEndWidth, kEndHeight);
  // A fixed time freezes the rings and stars in one pose.
  Backdrop(r, 0.25f, 1.5f);
  const float cx = 270, cy = 440, rr = 115;
  r.Glow(cx, cy, rr * 3.0f, kCyan, 0.5f);
  r.Ring(cx, cy, rr * 1.25f, 4, kTeal, 0.5f);
  r.Ring(cx, cy, rr * 1.45f, 2, kPink, 0.35f);
  r.Sphere(cx, cy, rr, kLit, kMid, kDark);
  for (int i = 0; i < 3; ++i) {
    const float a = 0.9f + i * 2 * kPi / 3;
    r.Disc(cx + std::cos(a) * rr * 1.25f, cy + std::sin(a) * rr * 1.25f, 11, kAccents[i]);
  }
  Title(r, 270, 165, 1.25f, 1.0f);
  r.Text(endLine_, 270, 245, kTeal);
  r.Text(stars_, 270, 645, kGold);
  r.Text(rating_, 270, 692, kMuted);
  r.Glow(270, 760, 240, kPink, 0.25f);
  Pill(r, 270, 760, 380, 88, kPink, kOrange, 1.0f);
  r.Text(download_, 270, 760, kWhite);
  return r;
}

Raster OrblineArt::Banner() const {
  Raster r(kBannerWidth, kBannerHeight);
  r.RoundedGradient(3, 3, 677, 147, 30, Hex(0x1E2150), Hex(0x10112C), 0.97f);
  r.RoundedOutline(3, 3, 677, 147, 30, 3, kTeal, 0.55f);
  // The app's icon: the sphere on a rounded tile.
  r.RoundedGradient(20, 20, 130, 130, 26, Hex(0x5A1C8C), Hex(0xFF4FA0), 1.0f);
  r.Glow(75, 75, 55, kCyan, 0.45f);
  r.Sphere(75, 75, 30, kLit, kMid, kDark);
  r.TextLeft(bannerTitle_, 152, 52, kWhite);
  r.TextLeft(bannerLine_, 153, 90, kMuted);
  r.TextLeft(bannerStars_, 153, 122, kGold);
  // Centred on x = 580, the button spans 498 to 662 and so stays inside the panel's right edge at
  // 677.
  Pill(r, 580, 75, 164, 66, Hex(0x4FF2DA), Hex(0x22B8A2), 1.0f);
  r.Text(install_, 580, 75, Hex(0x0C1226));
  return r;
}

}  // namespace tempodash::tools::housead
