#pragma once
// Places notes, stars and obstacles on a song's beats and onsets.
//
// Notes sit on beats (every beat where the music is loud, every other one in
// quiet passages) and, from normal difficulty up, on strong onsets between
// beats. With a tracked analysis each note moves onto the onset heard nearest
// its beat, and a beat where nothing is heard gets no note. Their lanes follow a flowing pattern chosen per phrase
// (holds, zigzags, sweeps, wide jumps on hard), and every step is capped by the reach rule of DifficultyRules, so the
// next note can always be caught. Stars take loud downbeats. The catchable notes form the player's path: an obstacle
// goes only on lanes the path does not touch around the obstacle's moment, so no row blocks every lane and following
// the notes always avoids every obstacle. Moving obstacles stand alone in quiet windows on open road, on the side of
// the road away from the path.
#include <cstdint>
#include <vector>

#include "tools/levelgen/BeatAnalyzer.h"
#include "tools/levelgen/DifficultyRules.h"
#include "tools/levelgen/LevelTypes.h"
#include "tools/synth/Rng.h"

namespace tempodash::tools::levelgen {

class NotePlanner {
 public:
  // Margin around an obstacle in which the player's path must keep off its lane.
  static constexpr int kObstacleMarginMs = 250;
  // Obstacles keep this far from a change of road piece (hand-overs, landings).
  static constexpr int kPieceMarginMs = 600;
  static constexpr int kLeadInMs = 2000;
  static constexpr int kLeadOutMs = 1500;

  NotePlanner(const AudioAnalysis& analysis, const DifficultyRules& rules, std::vector<PieceSpan> pieces, uint64_t seed)
      : a_(analysis), rules_(rules), pieces_(std::move(pieces)), seed_(seed) {}
  std::vector<NoteRow> Plan();

 private:
  struct Hit {
    int time;
    int beat;  // beat index, or -1 between beats
    float loud;
  };
  std::vector<Hit> Candidates() const;
  // The onset nearest `t` within `reach` seconds, or null.
  const Onset* NearestOnset(double t, double reach) const;
  void PlaceLanes(std::vector<Hit>& hits, std::vector<int>& lanes, synth::Rng& rng) const;
  bool NearPieceChange(int t) const;
  bool OnJump(int t) const;
  bool OnOpenRoad(int t, int margin) const;

  const AudioAnalysis& a_;
  const DifficultyRules& rules_;
  std::vector<PieceSpan> pieces_;
  uint64_t seed_;
};

}  // namespace tempodash::tools::levelgen
