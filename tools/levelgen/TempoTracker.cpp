#include "tools/levelgen/TempoTracker.h"

#include <algorithm>
#include <cmath>

namespace tempodash::tools::levelgen {

namespace {

constexpr double kMinBpm = 60.0, kMaxBpm = 200.0;
constexpr double kWindowSeconds = 8.0, kStepSeconds = 2.0;
constexpr double kNearSeconds = 0.05;  // an onset this close to a beat is on it
constexpr double kHalveAboveBpm = 140.0, kOffbeatRatio = 0.6;

// The curve with its slow swell taken out and scaled to unit spread, so loud
// and quiet passages weigh by their accents, not their level.
std::vector<double> Normalise(const std::vector<float>& curve, double hop) {
  const size_t n = curve.size();
  const size_t half = std::max<size_t>(1, static_cast<size_t>(0.25 / hop));
  std::vector<double> prefix(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + curve[i];
  std::vector<double> e(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    const size_t a = i > half ? i - half : 0, b = std::min(n, i + half + 1);
    const double mean = (prefix[b] - prefix[a]) / static_cast<double>(b - a);
    e[i] = std::max(0.0, curve[i] - mean);
  }
  double sq = 0.0;
  for (double v : e) sq += v * v;
  const double sd = n ? std::sqrt(sq / static_cast<double>(n)) : 0.0;
  if (sd > 0.0)
    for (double& v : e) v /= sd;
  return e;
}

// Autocorrelation of e[from, to) at lags [0, maxLag].
std::vector<double> Autocorrelation(const std::vector<double>& e, size_t from, size_t to, size_t maxLag) {
  std::vector<double> r(maxLag + 1, 0.0);
  for (size_t lag = 1; lag <= maxLag; ++lag) {
    double s = 0.0;
    for (size_t i = from; i + lag < to; ++i) s += e[i] * e[i + lag];
    r[lag] = s / static_cast<double>(std::max<size_t>(1, to - from));
  }
  return r;
}

double At(const std::vector<double>& r, double lag) {
  const size_t i = static_cast<size_t>(lag);
  if (i + 1 >= r.size()) return 0.0;
  const double f = lag - static_cast<double>(i);
  return r[i] * (1.0 - f) + r[i + 1] * f;
}

double Prior(double bpm) {
  const double d = bpm < 90.0 ? std::log2(90.0 / bpm) : bpm > 160.0 ? std::log2(bpm / 160.0) : 0.0;
  return std::exp(-0.5 * (d / 0.8) * (d / 0.8));
}

// Local beat period (in hops) through the song for a hypothesis of `lag0`
// hops: each window takes the autocorrelation peak near the previous window's
// period and not far from the hypothesis, so the period follows a change
// without drifting off to another metrical level.
std::vector<double> PeriodCurve(const std::vector<double>& e, double hop, double lag0) {
  const double minLag = 60.0 / kMaxBpm / hop, maxLag = 60.0 / kMinBpm / hop;
  const size_t n = e.size();
  const size_t win = static_cast<size_t>(kWindowSeconds / hop), step = static_cast<size_t>(kStepSeconds / hop);
  std::vector<double> centres, periods;
  double prev = lag0;
  for (size_t a = 0; a == 0 || a + win / 2 < n; a += step) {
    const size_t b = std::min(n, a + win);
    const std::vector<double> r = Autocorrelation(e, a, b, static_cast<size_t>(prev * 2.7) + 2);
    double best = -1.0, bestLag = prev;
    for (double lag = prev * 0.75; lag <= prev * 1.33; lag += 0.25) {
      // A period is backed by its double too, which keeps a window of off-beat accents from flipping it.
      const double fromStart = std::log(lag / lag0) / 0.15, fromPrev = std::fabs(std::log(lag / prev));
      const double s = (At(r, lag) + 0.5 * At(r, 2.0 * lag)) * std::exp(-0.5 * fromStart * fromStart - 3.0 * fromPrev);
      if (s > best) {
        best = s;
        bestLag = lag;
      }
    }
    if (best <= 0.0) bestLag = prev;
    prev = std::clamp(bestLag, std::max(lag0 / 1.3, minLag), std::min(lag0 * 1.3, maxLag));
    centres.push_back(static_cast<double>(a + (b - a) / 2));
    periods.push_back(prev);
  }
  // A median of three windows keeps one odd window from bending the beat.
  std::vector<double> smooth = periods;
  for (size_t i = 1; i + 1 < periods.size(); ++i) {
    double v[3] = {periods[i - 1], periods[i], periods[i + 1]};
    std::sort(v, v + 3);
    smooth[i] = v[1];
  }
  std::vector<double> curve(n, lag0);
  size_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    while (w + 1 < centres.size() && centres[w + 1] <= static_cast<double>(i)) ++w;
    if (w + 1 < centres.size() && static_cast<double>(i) > centres[w]) {
      const double f = (static_cast<double>(i) - centres[w]) / (centres[w + 1] - centres[w]);
      curve[i] = smooth[w] * (1.0 - f) + smooth[w + 1] * f;
    } else {
      curve[i] = smooth[w];
    }
  }
  return curve;
}

// Beats by dynamic programming: each beat adds its onset strength and pays
// for straying from the local period since the previous beat.
std::vector<double> TrackBeats(const std::vector<double>& e, double hop, const std::vector<double>& period) {
  const size_t n = e.size();
  std::vector<double> score(n, 0.0);
  std::vector<long> from(n, -1);
  constexpr double kTightness = 100.0;
  std::vector<double> logOf(1, 0.0);  // log of whole spacings, in hops
  for (size_t i = 0; i < n; ++i) {
    const double p = period[i], logP = std::log(p);
    const long lo = static_cast<long>(i) - static_cast<long>(std::lround(2.0 * p));
    const long hi = static_cast<long>(i) - static_cast<long>(std::lround(0.5 * p));
    while (logOf.size() <= static_cast<size_t>(2.0 * p) + 2)
      logOf.push_back(std::log(static_cast<double>(logOf.size())));
    double best = 0.0;
    long arg = -1;
    for (long j = std::max(0L, lo); j <= hi; ++j) {
      const double d = logOf[static_cast<size_t>(static_cast<long>(i) - j)] - logP;
      const double s = score[static_cast<size_t>(j)] - kTightness * d * d;
      if (arg < 0 || s > best) {
        best = s;
        arg = j;
      }
    }
    score[i] = e[i] + (arg >= 0 ? std::max(0.0, best) : 0.0);
    from[i] = arg >= 0 && best > 0.0 ? arg : -1;
  }
  // The last beat: the best score within a period of the end.
  size_t end = n ? n - 1 : 0;
  const size_t tail = n ? static_cast<size_t>(std::max(1.0, period.back())) : 0;
  double best = -1.0;
  for (size_t i = n > tail ? n - tail : 0; i < n; ++i)
    if (score[i] > best) {
      best = score[i];
      end = i;
    }
  std::vector<double> beats;
  for (long i = n ? static_cast<long>(end) : -1; i >= 0; i = from[static_cast<size_t>(i)])
    beats.push_back(static_cast<double>(i) * hop);
  std::reverse(beats.begin(), beats.end());
  return beats;
}

struct Peak {
  double time, strength;
};

std::vector<Peak> Peaks(const std::vector<double>& e, double hop) {
  std::vector<Peak> peaks;
  const long w = std::max(1L, static_cast<long>(kNearSeconds / hop));
  const long n = static_cast<long>(e.size());
  for (long i = 0; i < n; ++i) {
    if (e[static_cast<size_t>(i)] < 0.5) continue;
    bool top = true;
    for (long j = std::max(0L, i - w); j <= std::min(n - 1, i + w) && top; ++j)
      top = e[static_cast<size_t>(j)] < e[static_cast<size_t>(i)] ||
            (j >= i && e[static_cast<size_t>(j)] <= e[static_cast<size_t>(i)]);
    if (top) peaks.push_back({static_cast<double>(i) * hop, e[static_cast<size_t>(i)]});
  }
  return peaks;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A fast level whose every other beat is clearly weaker is the eighth notes
// of a tune at half that tempo (a fast rock beat has its snare as strong as
// its kick, and stays): keep the stronger half of the beats.
void HalveWhenOffbeatsAreWeak(const std::vector<double>& e, double hop, std::vector<double>& beats) {
  if (beats.size() < 16) return;
  std::vector<double> gaps;
  for (size_t i = 1; i < beats.size(); ++i) gaps.push_back(beats[i] - beats[i - 1]);
  if (60.0 / Median(gaps) < kHalveAboveBpm) return;
  const long w = std::max(1L, static_cast<long>(kNearSeconds / hop));
  double sum[2] = {0.0, 0.0};
  for (size_t i = 0; i < beats.size(); ++i) {
    const long c = static_cast<long>(std::lround(beats[i] / hop));
    double peak = 0.0;
    for (long j = std::max(0L, c - w); j <= c + w && j < static_cast<long>(e.size()); ++j)
      peak = std::max(peak, e[static_cast<size_t>(j)]);
    sum[i % 2] += peak;
  }
  const size_t strong = sum[1] > sum[0] ? 1 : 0;
  if (sum[1 - strong] >= kOffbeatRatio * sum[strong]) return;
  std::vector<double> half;
  for (size_t i = strong; i < beats.size(); i += 2) half.push_back(beats[i]);
  beats = std::move(half);
}

}  // namespace

double TempoTracker::Score(const std::vector<float>& curve, double hop, const std::vector<double>& beats) {
  if (beats.size() < 4) return 0.0;
  const std::vector<double> e = Normalise(curve, hop);
  const std::vector<Peak> peaks = Peaks(e, hop);
  if (peaks.empty()) return 0.0;
  std::vector<double> strengths;
  for (const Peak& p : peaks) strengths.push_back(p.strength);
  std::sort(strengths.begin(), strengths.end());
  const double ref = strengths[strengths.size() * 6 / 10];
  double total = 0.0, on = 0.0, fill = 0.0;
  size_t b = 0;
  std::vector<double> nearest(beats.size(), 0.0);
  for (const Peak& p : peaks) {
    total += p.strength;
    while (b + 1 < beats.size() && beats[b + 1] <= p.time) ++b;
    size_t k = b;
    if (b + 1 < beats.size() && beats[b + 1] - p.time < p.time - beats[b]) k = b + 1;
    if (std::fabs(beats[k] - p.time) <= kNearSeconds) {
      on += p.strength;
      nearest[k] = std::max(nearest[k], p.strength);
    }
  }
  for (double s : nearest) fill += std::min(1.0, s / ref);
  fill /= static_cast<double>(beats.size());
  std::vector<double> gaps;
  for (size_t i = 1; i < beats.size(); ++i) gaps.push_back(beats[i] - beats[i - 1]);
  const double period = Median(gaps);
  const double chance = std::min(0.9, 2.0 * kNearSeconds / period);
  const double coverage = std::max(0.0, (on / total - chance) / (1.0 - chance));
  return coverage * std::pow(fill, 1.5) * Prior(60.0 / period);
}

TempoTrack TempoTracker::Track(const std::vector<float>& curve, double hop) {
  TempoTrack out;
  const std::vector<double> e = Normalise(curve, hop);
  const double minLag = 60.0 / kMaxBpm / hop, maxLag = 60.0 / kMinBpm / hop;
  const std::vector<double> r = Autocorrelation(e, 0, e.size(), static_cast<size_t>(maxLag * 2.0) + 2);
  // The strongest autocorrelation peaks in range, then their metrical relatives.
  std::vector<std::pair<double, double>> peaks;
  for (size_t lag = static_cast<size_t>(minLag) + 1; lag + 1 <= static_cast<size_t>(maxLag) && lag + 1 < r.size();
       ++lag)
    if (r[lag] > r[lag - 1] && r[lag] >= r[lag + 1] && r[lag] > 0.0)
      peaks.push_back({r[lag], static_cast<double>(lag)});
  std::sort(peaks.rbegin(), peaks.rend());
  std::vector<double> lags;
  for (size_t i = 0; i < peaks.size() && i < 3; ++i)
    for (double f : {1.0, 2.0, 0.5, 1.5, 2.0 / 3.0}) {
      const double lag = peaks[i].second * f;
      if (lag < minLag || lag > maxLag) continue;
      if (std::none_of(lags.begin(), lags.end(), [&](double l) { return std::fabs(l / lag - 1.0) < 0.04; }))
        lags.push_back(lag);
    }
  if (lags.empty()) lags.push_back(0.5 / hop);
  double best = -1.0;
  for (double lag : lags) {
    const std::vector<double> period = PeriodCurve(e, hop, lag);
    std::vector<double> beats = TrackBeats(e, hop, period);
    const double s = Score(curve, hop, beats);
    if (s > best) {
      best = s;
      out.beats = std::move(beats);
    }
  }
  HalveWhenOffbeatsAreWeak(e, hop, out.beats);
  std::vector<double> gaps;
  for (size_t i = 1; i < out.beats.size(); ++i) gaps.push_back(out.beats[i] - out.beats[i - 1]);
  // The main tempo: the mean of the spacings near the median one, finer than
  // any one spacing (a whole number of hops).
  out.bpm = 120.0;
  if (!gaps.empty()) {
    const double median = Median(gaps);
    double sum = 0.0;
    int n = 0;
    for (double g : gaps)
      if (std::fabs(g / median - 1.0) < 0.1) {
        sum += g;
        ++n;
      }
    out.bpm = 60.0 / (n ? sum / n : median);
  }
  // Steady stretches: the tempo over sixteen beats; a new span where it moves
  // by more than 5% and stays moved for eight seconds.
  std::vector<TempoSpan> local;
  for (size_t i = 0; i + 16 < out.beats.size(); i += 4)
    local.push_back({out.beats[i], 16.0 * 60.0 / (out.beats[i + 16] - out.beats[i])});
  for (size_t i = 0; i < local.size(); ++i) {
    if (out.tempi.empty()) {
      out.tempi.push_back(local[i]);
      continue;
    }
    if (std::fabs(local[i].bpm / out.tempi.back().bpm - 1.0) <= 0.05) continue;
    size_t j = i;
    while (j < local.size() && std::fabs(local[j].bpm / local[i].bpm - 1.0) <= 0.05) ++j;
    const double until = j < local.size() ? local[j].start : out.beats.back();
    if (until - local[i].start >= 8.0) out.tempi.push_back(local[i]);
  }
  // Each span's tempo is the median over it, away from the blurred windows at its edges.
  for (size_t k = 0; k < out.tempi.size(); ++k) {
    const double from = out.tempi[k].start + 4.0;
    const double to = k + 1 < out.tempi.size() ? out.tempi[k + 1].start - 4.0 : out.beats.back();
    std::vector<double> inside;
    for (const TempoSpan& l : local)
      if (l.start >= from && l.start <= to) inside.push_back(l.bpm);
    if (!inside.empty()) out.tempi[k].bpm = Median(inside);
    out.tempi[k].bpm = std::round(out.tempi[k].bpm * 10.0) / 10.0;
  }
  // Neighbours that came out at the same tempo (a break between two verses) are one span.
  std::vector<TempoSpan> merged;
  for (const TempoSpan& span : out.tempi)
    if (merged.empty() || std::fabs(span.bpm / merged.back().bpm - 1.0) > 0.05) merged.push_back(span);
  out.tempi = std::move(merged);
  if (out.tempi.empty()) out.tempi.push_back({out.beats.empty() ? 0.0 : out.beats.front(), out.bpm});
  return out;
}

}  // namespace tempodash::tools::levelgen
