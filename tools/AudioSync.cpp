#include "tools/AudioSync.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tempodash::tools {

namespace {

constexpr int kDecimate = 8;

std::vector<float> Decimated(const std::vector<float>& in) {
  std::vector<float> out(in.size() / kDecimate);
  for (size_t i = 0; i < out.size(); ++i) {
    float sum = 0.0f;
    for (int k = 0; k < kDecimate; ++k) sum += in[i * kDecimate + static_cast<size_t>(k)];
    out[i] = sum / kDecimate;
  }
  return out;
}

double Energy(const float* a, size_t n) {
  double e = 0.0;
  for (size_t i = 0; i < n; ++i) e += static_cast<double>(a[i]) * a[i];
  return e;
}

// The lag in [from, to] where `needle` best matches `hay`; `score` gets the
// normalised correlation there (-1..1). Songs are placed by that correlation.
// A decaying sound is placed by the plain product (`byEnergy`): a copy of it
// one period of its tone later is the same shape, only quieter, and would
// match just as well normalised; only its true start carries all its energy.
long BestLag(const std::vector<float>& hay, const float* needle, size_t n, long from, long to, double* score,
             bool byEnergy = false) {
  from = std::max(0L, from);
  to = std::min(to, static_cast<long>(hay.size()) - static_cast<long>(n));
  *score = -2.0;
  if (to < from) return -1;
  const double needleEnergy = Energy(needle, n);
  if (needleEnergy <= 0.0) return -1;
  double hayEnergy = Energy(hay.data() + from, n);
  long best = -1;
  double bestKey = -1e300;
  for (long lag = from; lag <= to; ++lag) {
    const float* h = hay.data() + lag;
    float dot = 0.0f;
    for (size_t i = 0; i < n; ++i) dot += needle[i] * h[i];
    if (hayEnergy > 1e-9) {
      const double s = dot / std::sqrt(needleEnergy * hayEnergy);
      const double key = byEnergy ? dot : s;
      if (key > bestKey) bestKey = key, *score = s, best = lag;
    }
    // Slide the window's energy along by one sample.
    if (lag < to) hayEnergy += static_cast<double>(h[n]) * h[n] - static_cast<double>(h[0]) * h[0];
  }
  return best;
}

// Coarse on the decimated signals around `guess` (or everywhere up to
// `searchTo` when guess < 0), then to the sample.
long FindSong(const std::vector<float>& rec, const std::vector<float>& rec8, const std::vector<float>& song,
              const std::vector<float>& song8, size_t start, size_t length, long guess, long range, long searchTo,
              double* score) {
  const size_t start8 = start / kDecimate, length8 = length / kDecimate;
  long from8 = guess < 0 ? 0 : (guess - range) / kDecimate, to8 = guess < 0 ? searchTo / kDecimate : (guess + range) / kDecimate;
  double coarse = 0.0;
  long lag8 = BestLag(rec8, song8.data() + start8, length8, from8 + static_cast<long>(start8),
                      to8 + static_cast<long>(start8), &coarse);
  if (lag8 < 0) return -1;
  const long centre = lag8 * kDecimate;
  long lag = BestLag(rec, song.data() + start, length, centre - 2 * kDecimate, centre + 2 * kDecimate, score);
  return lag < 0 ? -1 : lag - static_cast<long>(start);
}

}  // namespace

bool AudioSync::Analyse(const std::vector<float>& recording, const std::vector<float>& song,
                        const std::vector<std::vector<float>>& clips, const std::vector<SyncCue>& cues,
                        const SyncOptions& options, SyncReport& report, std::string& error) {
  report = SyncReport{};
  const double rate = options.rate;
  const size_t window = static_cast<size_t>(options.windowSeconds * rate);
  const size_t step = static_cast<size_t>(options.stepSeconds * rate);
  if (song.size() < window || recording.size() < window) {
    error = "the recording or the song is shorter than one checked stretch";
    return false;
  }
  const auto rec8 = Decimated(recording), song8 = Decimated(song);

  // Song offset (recording sample of song sample 0) at each checked stretch
  // that has sound in it.
  std::vector<std::pair<double, long>> offsets;  // song time, offset in samples
  long guess = -1;
  for (size_t start = 0; start + window <= song.size(); start += step) {
    if (Energy(song.data() + start, window) < 1e-4 * static_cast<double>(window)) continue;  // near silence
    double score = 0.0;
    long offset = FindSong(recording, rec8, song, song8, start, window, guess, static_cast<long>(0.15 * rate),
                           static_cast<long>(options.searchSeconds * rate), &score);
    if (offset < 0 || score < options.minScore) {
      if (guess < 0) continue;  // not started yet in the recording, or not found: try the next stretch
      break;                    // the recording ended (or the music stopped) here
    }
    guess = offset;
    offsets.push_back({static_cast<double>(start) / rate, offset});
    report.windows.push_back({static_cast<double>(start) / rate, offset / rate, score});
  }
  if (offsets.empty()) {
    error = "the song was not found in the recording";
    return false;
  }
  auto [lo, hi] = std::minmax_element(report.windows.begin(), report.windows.end(),
                                      [](const auto& a, const auto& b) { return a.offset < b.offset; });
  report.offsetMin = lo->offset;
  report.offsetMax = hi->offset;

  // The offset at a song time: that of the nearest checked stretch before it.
  auto offsetAt = [&](double t) {
    long o = offsets.front().second;
    for (const auto& [time, off] : offsets)
      if (time <= t) o = off;
    return o;
  };
  const double lastChecked = offsets.back().first + options.windowSeconds;

  const long search = static_cast<long>(options.cueSearch * rate);
  for (const SyncCue& cue : cues) {
    if (cue.clip < 0 || cue.clip >= static_cast<int>(clips.size()) || cue.time > lastChecked) continue;
    const std::vector<float>& clip = clips[static_cast<size_t>(cue.clip)];
    const size_t probe = std::min(clip.size(), static_cast<size_t>(0.025 * rate));
    if (probe == 0) continue;
    const long offset = offsetAt(cue.time);
    const long at = offset + static_cast<long>(std::llround(cue.time * rate));
    const long begin = at - search, end = at + search + static_cast<long>(probe);
    if (begin < 0 || end > static_cast<long>(recording.size())) continue;
    ++report.cuesChecked;
    // What was heard there, less the song at its level in the recording.
    std::vector<float> rest(static_cast<size_t>(end - begin));
    double dot = 0.0, energy = 0.0;
    for (long i = begin; i < end; ++i) {
      const long s = i - offset;
      const float m = s >= 0 && s < static_cast<long>(song.size()) ? song[static_cast<size_t>(s)] : 0.0f;
      dot += static_cast<double>(m) * recording[static_cast<size_t>(i)];
      energy += static_cast<double>(m) * m;
    }
    const float gain = energy > 0.0 ? static_cast<float>(dot / energy) : 0.0f;
    for (long i = begin; i < end; ++i) {
      const long s = i - offset;
      const float m = s >= 0 && s < static_cast<long>(song.size()) ? song[static_cast<size_t>(s)] : 0.0f;
      rest[static_cast<size_t>(i - begin)] = recording[static_cast<size_t>(i)] - gain * m;
    }
    double score = 0.0;
    const long lag = BestLag(rest, clip.data(), probe, 0, 2 * search, &score, true);
    if (lag < 0 || score < options.minScore) continue;
    const double heard = static_cast<double>(begin + lag - offset) / rate;
    report.hits.push_back({cue.time, heard - cue.time, score});
  }
  return true;
}

std::vector<double> SyncReport::ErrorsMs() const {
  std::vector<double> errors;
  for (const Hit& h : hits) errors.push_back(h.error * 1000.0);
  std::sort(errors.begin(), errors.end());
  return errors;
}

std::string SyncReport::Verdict(const SyncLimits& limits) const {
  std::ostringstream why;
  const double spread = (offsetMax - offsetMin) * 1000.0;
  std::vector<double> size;
  for (const Hit& h : hits) size.push_back(std::fabs(h.error) * 1000.0);
  std::sort(size.begin(), size.end());
  const double worst = size.empty() ? 0.0 : size[std::min(size.size() - 1, static_cast<size_t>(0.95 * size.size()))];
  if (static_cast<int>(windows.size()) < limits.minWindows)
    why << "the song was found in " << windows.size() << " stretches, fewer than " << limits.minWindows << "; ";
  if (spread > limits.maxSpreadMs) why << "the music moved by " << spread << " ms in the recording; ";
  if (cuesChecked == 0 || static_cast<double>(hits.size()) < limits.minHeardShare * cuesChecked)
    why << hits.size() << " of " << cuesChecked << " note sounds were heard; ";
  if (worst > limits.maxErrorMs) why << "95% of the note sounds were within " << worst << " ms of their notes; ";
  std::string text = why.str();
  if (text.size() >= 2) text.resize(text.size() - 2);
  return text;
}

std::string SyncReport::ToJson() const {
  const std::vector<double> errors = ErrorsMs();
  auto pick = [&](double q) {
    return errors.empty() ? 0.0 : errors[std::min(errors.size() - 1, static_cast<size_t>(q * errors.size()))];
  };
  double mean = 0.0;
  for (double e : errors) mean += e;
  if (!errors.empty()) mean /= static_cast<double>(errors.size());
  std::ostringstream os;
  os.setf(std::ios::fixed);
  os.precision(2);
  os << "{\"songWindows\":" << windows.size() << ",\"offsetMs\":" << offsetMin * 1000.0
     << ",\"offsetSpreadMs\":" << (offsetMax - offsetMin) * 1000.0 << ",\"cuesChecked\":" << cuesChecked
     << ",\"cuesHeard\":" << hits.size() << ",\"errorMs\":{\"min\":" << (errors.empty() ? 0.0 : errors.front())
     << ",\"median\":" << pick(0.5) << ",\"mean\":" << mean << ",\"p95\":" << pick(0.95)
     << ",\"max\":" << (errors.empty() ? 0.0 : errors.back()) << "}}";
  return os.str();
}

}  // namespace tempodash::tools
