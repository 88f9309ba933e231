#include "tools/levelgen/BeatAnalyzer.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tempodash::tools::levelgen {

int AudioAnalysis::BeatAt(double t) const {
  auto it = std::upper_bound(beats.begin(), beats.end(), t);
  return static_cast<int>(it - beats.begin()) - 1;
}

namespace {

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Least-squares beat period over beats numbered by their distance in periods:
// far more precise than any one interval.
double FitPeriod(const std::vector<double>& beats, double period) {
  if (beats.size() < 3) return period;
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (double b : beats) {
    double k = std::round((b - beats.front()) / period);
    n += 1;
    sx += k;
    sy += b;
    sxx += k * k;
    sxy += k * b;
  }
  double den = n * sxx - sx * sx;
  return den > 0 ? (n * sxy - sx * sy) / den : period;
}

// Beats carried on, `head` apart back to the start and `tail` apart on to the
// end, so that intros and fade-outs have beats too.
std::vector<double> ExtendToEnds(std::vector<double> beats, double seconds, double head, double tail) {
  std::vector<double> before;
  for (double t = beats.front() - head; t > -0.25 * head; t -= head) before.push_back(std::max(0.0, t));
  std::reverse(before.begin(), before.end());
  beats.insert(beats.begin(), before.begin(), before.end());
  while (beats.back() + tail < seconds) beats.push_back(beats.back() + tail);
  return beats;
}

// What the beat tracker listens to: the spectral flux, which hears every
// attack, plus the rise in loudness, which hears mostly the kicks, snares and
// chords that carry the beat rather than the soft ticks between them. Each
// is scaled to unit spread first.
std::vector<float> OnsetCurve(const std::vector<float>& flux, const std::vector<float>& rms) {
  std::vector<float> rise(rms.size(), 0.0f);
  for (size_t i = 2; i < rms.size(); ++i) rise[i] = std::max(0.0f, rms[i] - rms[i - 2]);
  auto spread = [](const std::vector<float>& v) {
    double sq = 0.0;
    for (float x : v) sq += static_cast<double>(x) * x;
    const double sd = v.empty() ? 0.0 : std::sqrt(sq / static_cast<double>(v.size()));
    return sd > 0.0 ? static_cast<float>(1.0 / sd) : 0.0f;
  };
  const float f = spread(flux), r = spread(rise);
  std::vector<float> curve(std::min(flux.size(), rise.size()));
  for (size_t i = 0; i < curve.size(); ++i) curve[i] = flux[i] * f + rise[i] * r;
  return curve;
}

}  // namespace

std::vector<double> BeatAnalyzer::Regularise(const std::vector<double>& raw, double seconds, double& period) {
  std::vector<double> beats;
  // The tracker needs a few seconds to lock on; its first guesses are dropped.
  for (double b : raw)
    if (b >= 0.0 && b < seconds) beats.push_back(b);
  std::vector<double> gaps;
  for (size_t i = 1; i < beats.size(); ++i) gaps.push_back(beats[i] - beats[i - 1]);
  period = Median(gaps);
  if (!(period > 0.2 && period < 2.0)) period = 0.5;
  period = FitPeriod(beats, period);
  if (!(period > 0.2 && period < 2.0)) period = 0.5;
  std::vector<double> clean;
  for (double b : beats) {
    if (!clean.empty() && b - clean.back() < 0.5 * period) continue;  // a double detection
    while (!clean.empty() && b - clean.back() > 1.5 * period) clean.push_back(clean.back() + period);
    clean.push_back(b);
  }
  if (clean.empty()) clean.push_back(0.0);
  return ExtendToEnds(std::move(clean), seconds, period, period);
}

bool BeatAnalyzer::SteadyGrid(const std::vector<Onset>& onsets, const std::vector<double>& rawBeats, double seconds,
                              double& period, std::vector<double>& grid) {
  grid.clear();
  if (onsets.size() < 8 || rawBeats.size() < 8) return false;
  // The tracker's period is a whole number of hops (128 BPM comes out as
  // 129.2); onsets line up over the whole song only at the true period, so a
  // fine search of how coherently they fall on one grid finds it.
  auto coherenceAt = [&](double p, double& phaseOut) {
    double re = 0.0, im = 0.0, total = 0.0;
    for (const Onset& o : onsets) {
      const double angle = 2.0 * std::numbers::pi * o.time / p;
      re += o.strength * std::cos(angle);
      im += o.strength * std::sin(angle);
      total += o.strength;
    }
    phaseOut = std::atan2(im, re) / (2.0 * std::numbers::pi) * p;
    return total > 0.0 ? std::sqrt(re * re + im * im) / total : 0.0;
  };
  const double p0 = period;
  double best = -1.0, bestPeriod = p0, bestPhase = 0.0;
  for (int step = -200; step <= 200; ++step) {
    const double p = p0 * (1.0 + step * 0.0002);
    double ph = 0.0;
    const double c = coherenceAt(p, ph);
    if (c > best) {
      best = c;
      bestPeriod = p;
      bestPhase = ph;
    }
  }
  // Trust the grid only when the onsets agree on it far beyond chance: for
  // onsets at random times the coherence is about 1 / sqrt(count).
  if (best < std::max(0.1, 3.0 / std::sqrt(static_cast<double>(onsets.size())))) return false;
  // Trackers often lock onto half the tempo of fast half-time grooves; below
  // 90 BPM, take the double tempo when the half beats carry the onsets too.
  if (60.0 / bestPeriod < 90.0) {
    double ph = 0.0;
    const double c = coherenceAt(bestPeriod / 2.0, ph);
    if (c >= 0.5 * best) {
      bestPeriod /= 2.0;
      bestPhase = ph;
    }
  }
  // Polish with a straight-line fit through the loud onsets that fall on the
  // grid: the coherence peak is broad on a short song.
  for (int pass = 0; pass < 2; ++pass) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Onset& o : onsets) {
      if (o.strength < 0.5f) continue;
      const double k = std::round((o.time - bestPhase) / bestPeriod);
      if (std::fabs(o.time - bestPhase - k * bestPeriod) > 0.08 * bestPeriod) continue;
      n += 1;
      sx += k;
      sy += o.time;
      sxx += k * k;
      sxy += k * o.time;
    }
    const double den = n * sxx - sx * sx;
    if (n < 8 || den <= 0.0) break;
    const double p = (n * sxy - sx * sy) / den;
    if (std::fabs(p / bestPeriod - 1.0) > 0.01) break;
    bestPhase = (sy - p * sx) / n;
    bestPeriod = p;
  }
  double phase = std::fmod(bestPhase, bestPeriod);
  if (phase < 0.0) phase += bestPeriod;
  period = bestPeriod;
  for (double t = phase; t < seconds; t += bestPeriod) grid.push_back(t);
  return !grid.empty();
}

AudioAnalysis BeatAnalyzer::Analyze(const MonoAudio& audio, BeatModel model) {
  AudioAnalysis a;
  a.seconds = audio.Seconds();
  a.lengthMs = audio.LengthMs();
  const uint_t rate = static_cast<uint_t>(audio.sampleRate);
  aubio_tempo_t* tempo = new_aubio_tempo("default", kWindow, kHop, rate);
  aubio_onset_t* onset = new_aubio_onset("specflux", kWindow, kHop, rate);
  aubio_onset_set_minioi_ms(onset, 60.0f);
  fvec_t* in = new_fvec(kHop);
  fvec_t* beatOut = new_fvec(1);
  fvec_t* onsetOut = new_fvec(1);
  std::vector<double> rawBeats;
  std::vector<double> onsetTimes;
  std::vector<float> hopRms;
  std::vector<float> flux;
  for (size_t pos = 0; pos < audio.samples.size(); pos += kHop) {
    double sum = 0.0;
    for (uint_t i = 0; i < kHop; ++i) {
      float s = pos + i < audio.samples.size() ? audio.samples[pos + i] : 0.0f;
      in->data[i] = s;
      sum += static_cast<double>(s) * s;
    }
    hopRms.push_back(static_cast<float>(std::sqrt(sum / kHop)));
    aubio_tempo_do(tempo, in, beatOut);
    if (beatOut->data[0] != 0) rawBeats.push_back(aubio_tempo_get_last_s(tempo));
    aubio_onset_do(onset, in, onsetOut);
    if (onsetOut->data[0] != 0) onsetTimes.push_back(aubio_onset_get_last_s(onset));
    flux.push_back(aubio_onset_get_descriptor(onset));
  }
  del_fvec(in);
  del_fvec(beatOut);
  del_fvec(onsetOut);
  del_aubio_onset(onset);
  del_aubio_tempo(tempo);

  double period = 0.5;
  a.beats = Regularise(rawBeats, a.seconds, period);

  // Loudness: what "loud" means is set by the song's own loud parts (its 90th percentile).
  const double hopSeconds = static_cast<double>(kHop) / rate;
  std::vector<float> sorted = hopRms;
  float ref = 1e-6f;
  if (!sorted.empty()) {
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() * 9 / 10), sorted.end());
    ref = std::max(ref, sorted[sorted.size() * 9 / 10]);
  }
  auto rmsAt = [&](double t0, double t1) {
    size_t h0 = static_cast<size_t>(std::max(0.0, t0 / hopSeconds));
    size_t h1 = std::min(hopRms.size(), static_cast<size_t>(std::max(0.0, t1 / hopSeconds)) + 1);
    double s = 0.0;
    size_t n = 0;
    for (size_t h = h0; h < h1; ++h, ++n) s += hopRms[h];
    return n ? static_cast<float>(s / n) / ref : 0.0f;
  };
  for (double t : onsetTimes) a.onsets.push_back({t, rmsAt(t, t + 0.05)});
  if (model == BeatModel::Classic) {
    std::vector<double> grid;
    if (SteadyGrid(a.onsets, rawBeats, a.seconds, period, grid)) a.beats = grid;
    a.bpm = 60.0 / period;
    a.tempi.push_back({a.beats.empty() ? 0.0 : a.beats.front(), a.bpm});
  } else {
    TempoTrack track = TempoTracker::Track(OnsetCurve(flux, hopRms), hopSeconds);
    if (track.beats.size() < 2) {
      track.beats.clear();
      for (double t = 0.0; t < a.seconds; t += 0.5) track.beats.push_back(t);
    } else {
      const std::vector<double>& b = track.beats;
      track.beats = ExtendToEnds(b, a.seconds, b[1] - b[0], b.back() - b[b.size() - 2]);
    }
    a.beats = std::move(track.beats);
    a.bpm = track.bpm;
    a.tempi = std::move(track.tempi);
    a.notesOnOnsets = true;
  }
  std::vector<float> raw;
  for (size_t i = 0; i < a.beats.size(); ++i) {
    double end = i + 1 < a.beats.size() ? a.beats[i + 1] : a.seconds;
    raw.push_back(rmsAt(a.beats[i], end));
  }
  // Smoothed over a bar, so one quiet beat does not make a calm passage.
  for (size_t i = 0; i < raw.size(); ++i) {
    float s = 0.0f;
    int n = 0;
    for (int k = -2; k <= 2; ++k) {
      long j = static_cast<long>(i) + k;
      if (j < 0 || j >= static_cast<long>(raw.size())) continue;
      s += raw[static_cast<size_t>(j)];
      ++n;
    }
    a.loudness.push_back(std::min(1.2f, s / static_cast<float>(n)));
  }

  // Bars start where the loudness steps up most often (the downbeat carries the crash, the chord change).
  float best = -1e9f;
  for (int phase = 0; phase < 4; ++phase) {
    float score = 0.0f;
    for (size_t i = phase == 0 ? 4 : static_cast<size_t>(phase); i < raw.size(); i += 4) score += raw[i] - raw[i - 1];
    if (score > best + 1e-6f) {
      best = score;
      a.downbeat = phase;
    }
  }
  return a;
}

}  // namespace tempodash::tools::levelgen
