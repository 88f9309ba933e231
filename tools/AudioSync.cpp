#include "tools/AudioSync.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tempodash::tools {

namespace {

constexpr int kDecimate = 8;
constexpr double kClearScore = 0.97;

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

// Normalised correlation of `needle` against `hay` at every lag in [from, to]
// (the lag clamped to the hay); empty when there is none. Beside it, in `dot`,
// the plain products.
std::vector<double> Correlate(const std::vector<float>& hay, const float* needle, size_t n, long& from, long to,
                              std::vector<double>* dot = nullptr) {
  from = std::max(0L, from);
  to = std::min(to, static_cast<long>(hay.size()) - static_cast<long>(n));
  std::vector<double> scores;
  const double needleEnergy = Energy(needle, n);
  if (to < from || needleEnergy <= 0.0) return scores;
  scores.reserve(static_cast<size_t>(to - from + 1));
  double hayEnergy = Energy(hay.data() + from, n);
  for (long lag = from; lag <= to; ++lag) {
    const float* h = hay.data() + lag;
    float product = 0.0f;
    for (size_t i = 0; i < n; ++i) product += needle[i] * h[i];
    scores.push_back(hayEnergy > 1e-9 ? product / std::sqrt(needleEnergy * hayEnergy) : -1.0);
    if (dot) dot->push_back(product);
    // Slide the window's energy along by one sample.
    if (lag < to) hayEnergy += static_cast<double>(h[n]) * h[n] - static_cast<double>(h[0]) * h[0];
  }
  return scores;
}

// Where the needle sits in the hay: the peak nearest to `prefer` among the
// peaks that match within `slack` as well as the best one. Music made of
// repeated bars matches one bar later almost as well as where it really is,
// so the caller says which of the equals to take: the earliest for the
// song's first appearance, the one nearest the last known place after that.
long PlaceOf(const std::vector<double>& scores, long from, long prefer, double slack, double* score) {
  *score = -2.0;
  if (scores.empty()) return -1;
  const double best = *std::max_element(scores.begin(), scores.end());
  long chosen = -1;
  for (size_t i = 0; i < scores.size(); ++i) {
    const bool peak = (i == 0 || scores[i] >= scores[i - 1]) && (i + 1 == scores.size() || scores[i] >= scores[i + 1]);
    if (!peak || scores[i] < best - slack) continue;
    const long lag = from + static_cast<long>(i);
    if (chosen < 0 || std::labs(lag - prefer) < std::labs(chosen - prefer)) chosen = lag, *score = scores[i];
  }
  return chosen;
}

// Where song time 0 first sits in the recording, roughly (to 8 samples):
// the song's opening seconds, near the moment the recording first has sound. Only a first guess, which the
// stretches then confirm: it may match loosely. -1 when nothing matches.
long FindStart(const std::vector<float>& rec8, const std::vector<float>& song8, int rate, long searchTo,
               double minScore) {
  const long perSecond = rate / kDecimate, block = perSecond / 100;
  long heard = -1;
  for (long i = 0; heard < 0 && (i + 1) * block <= static_cast<long>(rec8.size()) && i * block < searchTo / kDecimate;
       ++i)
    if (Energy(rec8.data() + i * block, static_cast<size_t>(block)) > 1e-6 * static_cast<double>(block))
      heard = i * block;
  if (heard < 0) return -1;
  const size_t needle = std::min(song8.size(), static_cast<size_t>(4 * perSecond));
  // It cannot begin before the recording has sound (a part of it sounding
  // into silence would match almost as well as the whole).
  long from = heard - perSecond / 50;
  const auto scores =
      Correlate(rec8, song8.data(), needle, from, std::min(heard + 10 * perSecond, searchTo / kDecimate));
  // Before the song starts nothing in the recording is like it, so the
  // earliest peak at half the best match or more is where it begins, even
  // when a sound over its start lets a later bar match better.
  double score = 0.0;
  const double best = scores.empty() ? 0.0 : *std::max_element(scores.begin(), scores.end());
  const long lag = PlaceOf(scores, from, from, 0.5 * best, &score);
  return lag < 0 || score < 0.5 * minScore ? -1 : lag * kDecimate;
}

// The song's place near `guess` (within `range` samples), coarse on the
// decimated signals, then to the sample; -1 when there is none.
long FindSong(const std::vector<float>& rec, const std::vector<float>& rec8, const std::vector<float>& song,
              const std::vector<float>& song8, size_t start, size_t length, long guess, long range, double* score) {
  const long start8 = static_cast<long>(start / kDecimate);
  long from8 = (guess - range) / kDecimate + start8;
  const long to8 = (guess + range) / kDecimate + start8;
  const std::vector<double> coarse = Correlate(rec8, song8.data() + start8, length / kDecimate, from8, to8);
  double coarseScore = 0.0;
  const long lag8 = PlaceOf(coarse, from8, guess / kDecimate + start8, 0.05, &coarseScore);
  if (lag8 < 0) return -1;
  long from = lag8 * kDecimate - 4 * kDecimate;
  const std::vector<double> fine = Correlate(rec, song.data() + start, length, from, lag8 * kDecimate + 4 * kDecimate);
  if (fine.empty()) return -1;
  const auto best = std::max_element(fine.begin(), fine.end());
  *score = *best;
  return from + static_cast<long>(best - fine.begin()) - static_cast<long>(start);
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
  long guess = FindStart(rec8, song8, options.rate, static_cast<long>(options.searchSeconds * rate), options.minScore);
  if (guess < 0) {
    error = "the song was not found in the recording";
    return false;
  }
  auto audible = [&](size_t start) {
    return start + window <= song.size() && Energy(song.data() + start, window) >= 1e-4 * static_cast<double>(window);
  };
  auto near = [&](size_t start, long around, long range, double* score) {
    const long offset = FindSong(recording, rec8, song, song8, start, window, around, range, score);
    return offset >= 0 && *score >= options.minScore ? offset : -1;
  };
  const long local = static_cast<long>(0.15 * rate), wide = static_cast<long>(3.0 * rate);
  for (size_t start = 0; start + window <= song.size(); start += step) {
    if (!audible(start)) continue;  // near silence
    double score = 0.0;
    long offset = near(start, guess, local, &score);
    if (offset < 0) {
      // Not where the last stretch was. A loose match there means another
      // sound covers this stretch; none at all, that the music jumped. A jump
      // lasts: the next stretch must be found at the new place, and no
      // longer at the old one (in a passage of repeated bars both match).
      if (score >= 0.5 * options.minScore) continue;
      double widerScore = 0.0, nextScore = 0.0;
      const long candidate = near(start, guess, wide, &widerScore);
      const size_t next = start + step;
      if (candidate < 0 || !audible(next) || near(next, candidate, local, &nextScore) < 0 ||
          near(next, guess, local, &nextScore) >= 0)
        continue;
      offset = candidate;
      score = widerScore;
    }
    guess = offset;
    offsets.push_back({static_cast<double>(start) / rate, offset});
    report.windows.push_back({static_cast<double>(start) / rate, offset / rate, score});
  }
  if (offsets.empty()) {
    error = "the song was not found in the recording";
    return false;
  }
  // The song's movement is judged on the stretches it was heard clearly in.
  // Where a sound covers it (the start sound over the song's first second)
  // and the song holds a low steady note, the match one period of that note
  // away scores nearly as well, so a covered stretch can be placed a period
  // off without the song having moved.
  std::vector<SyncReport::Window> clear;
  for (const auto& w : report.windows)
    if (w.score >= kClearScore) clear.push_back(w);
  const auto& judged = clear.empty() ? report.windows : clear;
  auto [lo, hi] = std::minmax_element(judged.begin(), judged.end(),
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
    // A decaying sound is placed by the plain product: a copy of it one
    // period of its tone later is the same shape, only quieter, and matches
    // just as well normalised; only its true start carries all its energy.
    long first = 0;
    std::vector<double> products;
    const std::vector<double> scores = Correlate(rest, clip.data(), probe, first, 2 * search, &products);
    if (scores.empty()) continue;
    const size_t peak = static_cast<size_t>(std::max_element(products.begin(), products.end()) - products.begin());
    const double score = scores[peak];
    const long lag = first + static_cast<long>(peak);
    if (score < options.minScore) continue;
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
     << ",\"max\":" << (errors.empty() ? 0.0 : errors.back()) << "},\"stretches\":[";
  // Each checked stretch: song time and where song time 0 sat in the recording, ms.
  for (size_t i = 0; i < windows.size(); ++i)
    os << (i ? "," : "") << "[" << windows[i].songTime * 1000.0 << "," << windows[i].offset * 1000.0 << ","
       << windows[i].score << "]";
  os << "]}";
  return os.str();
}

}  // namespace tempodash::tools
