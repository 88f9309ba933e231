#pragma once
// Lays out the road for a song: one terrain row per beat, each step as long as
// the car drives in that beat, so the road's length follows the music and the
// car's fixed speed keeps it in time. Every four bars (a phrase) the road
// changes character: straight or gently bending through quiet passages;
// banked curves, hills, pipes and jumps where the music is loud. The first
// phrase and the end run straight; the last row lies at the song's end.
#include <cstdint>
#include <vector>

#include "tools/levelgen/BeatAnalyzer.h"
#include "tools/levelgen/DifficultyRules.h"
#include "tools/levelgen/LevelTypes.h"
#include "tools/synth/Rng.h"

namespace tempodash::tools::levelgen {

class TerrainPlanner {
 public:
  TerrainPlanner(const AudioAnalysis& analysis, const DifficultyRules& rules, uint64_t seed)
      : a_(analysis), rules_(rules), seed_(seed) {}
  std::vector<TerrainRow> Plan();
  // The pieces the track builder will make from `rows`, in song time.
  static std::vector<PieceSpan> Pieces(const std::vector<TerrainRow>& rows);

 private:
  enum class Shape { Straight, Curve, BankedCurve, Hill, Pipe, Jump };
  Shape Choose(double loudness, bool previousWasPipe, bool edge, synth::Rng& rng) const;

  const AudioAnalysis& a_;
  const DifficultyRules& rules_;
  uint64_t seed_;
};

}  // namespace tempodash::tools::levelgen
