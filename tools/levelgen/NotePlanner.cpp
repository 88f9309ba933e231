/*
 * Turns the analysed song into rows in stages that depend on each other's order. Candidates picks
 * the note times, PlaceLanes gives them lanes in a parallel vector, and Plan writes the notes,
 * then the moving obstacles, then the static ones. Both obstacle passes read the finished path, so
 * times and lanes must be final and ascending before they run. One random generator runs through
 * the lane and row stages, so an added or removed draw changes the later choices for the same
 * seed. Lanes count from 1 to 5 here, while a row's array counts from 0.
 */
#include "tools/levelgen/NotePlanner.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tempodash::tools::levelgen {

using synth::Rng;

namespace {

constexpr float kCalm = 0.45f;  // below: a quiet passage
constexpr float kSilent = 0.12f;  // below: nothing to play to
constexpr float kBusy = 0.55f;  // from here: obstacles and stars
constexpr int kMovingWindowMs = 1500;
constexpr double kOnsetReach = 0.06;  // seconds from a beat to the onset its note moves to

// Integer division rounds toward zero, so without the test beats just before the downbeat would
// join phrase 0. With downbeat 2, beat 1 gives -1, beat 17 gives 0 and beat 18 gives 1.
int Phrase(const AudioAnalysis& a, int beat) { return beat < a.downbeat ? -1 : (beat - a.downbeat) / 16; }

}  // namespace

// Starts at the second piece, because the start of the first is not a change from anything.
bool NotePlanner::NearPieceChange(int t) const {
  for (size_t i = 1; i < pieces_.size(); ++i)
    if (std::abs(t - pieces_[i].startMs) < kPieceMarginMs) return true;
  return false;
}

bool NotePlanner::OnJump(int t) const {
  for (const PieceSpan& p : pieces_)
    if (p.type == TerrainType::JUMP && t > p.startMs - kPieceMarginMs && t < p.endMs + kPieceMarginMs) return true;
  return false;
}

// The first piece holding `t` decides, and a time outside the pieces is not open road.
bool NotePlanner::OnOpenRoad(int t, int margin) const {
  for (const PieceSpan& p : pieces_)
    if (t >= p.startMs && t <= p.endMs)
      return p.type == TerrainType::LINE && t - p.startMs >= margin && p.endMs - t >= margin;
  return false;
}

// Needs onsets sorted by time. On a tie the earlier onset stays, and the pointer refers into the
// analysis, not to a copy.
const Onset* NotePlanner::NearestOnset(double t, double reach) const {
  auto it = std::lower_bound(a_.onsets.begin(), a_.onsets.end(), t - reach,
                             [](const Onset& o, double v) { return o.time < v; });
  const Onset* best = nullptr;
  for (; it != a_.onsets.end() && it->time <= t + reach; ++it)
    if (!best || std::fabs(it->time - t) < std::fabs(best->time - t)) best = &*it;
  return best;
}

std::vector<NotePlanner::Hit> NotePlanner::Candidates() const {
  std::vector<Hit> hits;
  const float onsetFloor = rules_.calmEveryBeat ? 0.3f : 0.5f;
  for (size_t i = 0; i < a_.beats.size(); ++i) {
    const int t = static_cast<int>(std::lround(a_.beats[i] * 1000.0));
    if (t < kLeadInMs || t > a_.lengthMs - kLeadOutMs) continue;
    const float loud = i < a_.loudness.size() ? a_.loudness[i] : 0.0f;
    if (loud < kSilent) continue;
    const bool calm = loud < kCalm;
    const int beat = static_cast<int>(i);
    if (!calm || rules_.calmEveryBeat || (beat - a_.downbeat) % 2 == 0) {
      if (!a_.notesOnOnsets) {
        hits.push_back({t, beat, loud});
      } else if (const Onset* heard = NearestOnset(a_.beats[i], kOnsetReach)) {
        const int at = static_cast<int>(std::lround(heard->time * 1000.0));
        // The move to an onset can carry a note up to 60 ms past either limit, so the lead-in and
        // lead-out are tested again.
        if (at >= kLeadInMs && at <= a_.lengthMs - kLeadOutMs) hits.push_back({at, beat, loud});
      }
    }
    if (!rules_.offbeats || loud < 0.6f || i + 1 >= a_.beats.size()) continue;
    // A strong onset near the half beat earns a note there (snapped to the half beat).
    const double mid = 0.5 * (a_.beats[i] + a_.beats[i + 1]);
    // With beats 500 ms apart, an onset within 60 ms of the half beat counts.
    const double tolerance = 0.12 * (a_.beats[i + 1] - a_.beats[i]);
    auto it = std::lower_bound(a_.onsets.begin(), a_.onsets.end(), mid - tolerance,
                               [](const Onset& o, double v) { return o.time < v; });
    for (; it != a_.onsets.end() && it->time <= mid + tolerance; ++it)
      if (it->strength >= onsetFloor) {
        const int tm = static_cast<int>(std::lround((a_.notesOnOnsets ? it->time : mid) * 1000.0));
        if (tm <= a_.lengthMs - kLeadOutMs) hits.push_back({tm, -1, loud});
        break;
      }
  }
  // Half-beat hits and notes moved to onsets can land out of order, and the spacing filter below
  // needs ascending times.
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.time < y.time; });
  std::vector<Hit> kept;
  // Of two hits under 100 ms apart the earlier stays, whether on a beat or not. This also makes
  // times unique, so each hit gets a row of its own in Plan.
  for (const Hit& h : hits)
    if (kept.empty() || h.time - kept.back().time >= 100) kept.push_back(h);
  return kept;
}

void NotePlanner::PlaceLanes(std::vector<Hit>& hits, std::vector<int>& lanes, Rng& rng) const {
  enum class Flow { Hold, Zigzag, Sweep, Wide };
  int lane = 3, dir = rng.Chance(0.5) ? 1 : -1, count = 0, anchor = 3, holdLen = 3;
  // Phrase never returns -2, so the first hit always draws a flow, even before the downbeat.
  int phrase = -2, lastBeat = 0;
  Flow flow = Flow::Hold;
  lanes.clear();
  for (size_t k = 0; k < hits.size(); ++k) {
    const Hit& h = hits[k];
    // A hit between beats carries -1, so it borrows the last beat seen to stay in that beat's
    // phrase.
    if (h.beat >= 0) lastBeat = h.beat;
    if (Phrase(a_, lastBeat) != phrase) {
      phrase = Phrase(a_, lastBeat);
      const double roll = rng.Uniform();
      if (h.loud < kCalm) flow = roll < 0.6 ? Flow::Hold : Flow::Sweep;
      else if (roll < 0.3) flow = Flow::Zigzag;
      else if (roll < 0.65) flow = Flow::Sweep;
      else if (roll < 0.8 || rules_.maxJump < 2) flow = Flow::Hold;
      else flow = Flow::Wide;
      anchor = lane;
      count = 0;
      holdLen = rng.Int(2, 5);
    }
    int desired = lane;
    switch (flow) {
      case Flow::Hold:
        if (++count >= holdLen) {
          count = 0;
          desired = lane + dir;
        }
        break;
      case Flow::Zigzag:
        // Turning here keeps both zigzag lanes on the road: from anchor 5 heading right, the notes
        // alternate between 4 and 5.
        if (anchor + dir < 1 || anchor + dir > 5) dir = -dir;
        desired = (count++ % 2 == 0) ? anchor + dir : anchor;
        break;
      case Flow::Sweep: desired = lane + dir; break;
      case Flow::Wide: desired = lane + 2 * dir; break;
    }
    // Bounces off the road's edge. A wide step from lane 4 to 6 turns round and lands on 2.
    if (desired < 1 || desired > 5) {
      dir = -dir;
      desired = lane + (flow == Flow::Wide ? 2 : 1) * dir;
    }
    // The reach cap comes after the pattern and overrides it; the first note has no predecessor to
    // be reached from.
    if (k > 0) {
      const int allowed = rules_.MaxLaneChange(h.time - hits[k - 1].time);
      desired = std::clamp(desired, lane - allowed, lane + allowed);
    }
    lane = std::clamp(desired, 1, 5);
    lanes.push_back(lane);
  }
}

std::vector<NoteRow> NotePlanner::Plan() {
  Rng rng(seed_ * 40503u + 3);
  std::vector<Hit> hits = Candidates();
  std::vector<int> lanes;
  PlaceLanes(hits, lanes, rng);

  std::map<int, NoteRow> rows;
  for (size_t k = 0; k < hits.size(); ++k) {
    const Hit& h = hits[k];
    const bool strong = h.beat >= 0 && a_.IsDownbeat(h.beat) && h.loud >= kBusy;
    const bool phraseStart = strong && (h.beat - a_.downbeat) % 16 == 0;
    // A loud phrase start is a star without a draw, since the `||` skips the chance.
    const bool star = strong && (phraseStart || rng.Chance(rules_.starChance));
    NoteRow& row = rows[h.time];
    row.time = h.time;
    row.lanes[static_cast<size_t>(lanes[k] - 1)] = static_cast<int>(star ? NoteType::Star : NoteType::Normal);
  }

  // The path's lanes from the last note at or before `from` to the first at or after `to`.
  auto corridor = [&](int from, int to, int& lo, int& hi) {
    lo = 6;
    hi = 0;
    auto first = std::upper_bound(hits.begin(), hits.end(), from, [](int v, const Hit& x) { return v < x.time; });
    // Steps back to the note the player is coming from, or to the first note if none is earlier.
    // For notes at 1000, 1500 and 2000 ms on lanes 2, 3 and 5, the range 1250 to 1750 covers all
    // three and gives lanes 2 to 5.
    size_t k = first == hits.begin() ? 0 : static_cast<size_t>(first - hits.begin()) - 1;
    for (; k < hits.size(); ++k) {
      lo = std::min(lo, lanes[k]);
      hi = std::max(hi, lanes[k]);
      if (hits[k].time >= to) break;
    }
  };

  // Moving obstacles first: each claims a window that static obstacles then keep out of.
  std::vector<int> movingTimes;
  if (rules_.movingChance > 0.0) {
    int phrase = -2;
    for (size_t k = 0; k + 1 < hits.size(); ++k) {
      if (hits[k].beat < 0 || Phrase(a_, hits[k].beat) == phrase) continue;
      // Set before the checks, so a phrase gets one try even when it fails.
      phrase = Phrase(a_, hits[k].beat);
      if (hits[k].loud < kBusy || !rng.Chance(rules_.movingChance)) continue;
      // Halfway through the phrase, between two notes.
      size_t j = std::min(hits.size() - 2, k + 6);
      // The midpoint of a gap of at least 200 ms leaves 100 ms or more to the note on either side.
      const int tm = (hits[j].time + hits[j + 1].time) / 2;
      if (hits[j + 1].time - hits[j].time < 200 || !OnOpenRoad(tm, 800) || OnJump(tm)) continue;
      // Twice the window keeps the claimed windows of two moving obstacles from overlapping.
      if (!movingTimes.empty() && tm - movingTimes.back() < 2 * kMovingWindowMs) continue;
      int lo, hi;
      corridor(tm - 700, tm + 700, lo, hi);
      NoteRow row;
      row.time = tm;
      row.moveSpeed = 1.0f;
      if (rules_.gears && rng.Chance(0.3)) row.lanes[2] = static_cast<int>(NoteType::Gear);
      else if (lo >= 3) row.lanes[0] = static_cast<int>(rng.Chance(0.5) ? NoteType::Hammer : NoteType::WindMill);
      else if (hi <= 3) row.lanes[4] = static_cast<int>(rng.Chance(0.5) ? NoteType::Hammer : NoteType::WindMill);
      else continue;
      if (rows.count(tm)) continue;
      rows[tm] = row;
      movingTimes.push_back(tm);
    }
  }
  auto nearMoving = [&](int t) {
    for (int m : movingTimes)
      if (std::abs(t - m) < kMovingWindowMs) return true;
    return false;
  };

  static const NoteType kStatic[] = {NoteType::Boom, NoteType::Obstacle, NoteType::Bucket};
  for (size_t k = 0; k < hits.size(); ++k) {
    const int t = hits[k].time;
    if (hits[k].loud < kBusy || NearPieceChange(t) || OnJump(t) || nearMoving(t)) continue;
    if (!rng.Chance(rules_.obstacleChance)) continue;
    int lo, hi;
    corridor(t - kObstacleMarginMs, t + kObstacleMarginMs, lo, hi);
    std::vector<int> free;
    // Lanes between `lo` and `hi` are crossed on the way, so they are barred even if no note sits
    // there. The hit's own lane is inside that range, so an obstacle cannot overwrite the note.
    for (int l = 1; l <= 5; ++l)
      if (l < lo || l > hi) free.push_back(l);
    if (free.empty()) continue;
    const int count = std::min(static_cast<int>(free.size()), rng.Int(1, rules_.maxObstaclesPerRow + 1));
    for (int c = 0; c < count; ++c) {
      const size_t pick = static_cast<size_t>(rng.Int(0, static_cast<int>(free.size())));
      rows[t].lanes[static_cast<size_t>(free[pick] - 1)] = static_cast<int>(kStatic[rng.Int(0, 3)]);
      // Removing the pick keeps a second obstacle of this row off the same lane.
      free.erase(free.begin() + static_cast<long>(pick));
    }
  }

  std::vector<NoteRow> out;
  // The map is keyed by time, so the rows come out ascending with the moving obstacles merged in.
  for (auto& [t, row] : rows) out.push_back(row);
  return out;
}

}  // namespace tempodash::tools::levelgen
