#include "tools/levelgen/TerrainPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tempodash::tools::levelgen {

using synth::Rng;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kX = 10.0, kY = 4.0, kZ = 40.0;  // world units per grid unit of the track builder
constexpr int kLeadInMs = 2000;  // the start runs straight while the player settles

}  // namespace

TerrainPlanner::Shape TerrainPlanner::Choose(double loudness, bool previousWasPipe, bool edge, Rng& rng) const {
  if (edge) return Shape::Straight;
  double roll = rng.Uniform();
  if (loudness < 0.5) {
    if (roll < 0.3) return Shape::Straight;
    if (roll < 0.8) return Shape::Curve;
    return Shape::Hill;
  }
  if (roll < 0.25) return Shape::BankedCurve;
  if (roll < 0.45) return Shape::Curve;
  if (roll < 0.6) return Shape::Hill;
  if (roll < 0.8 && !previousWasPipe) return Shape::Pipe;
  if (!previousWasPipe) return Shape::Jump;
  return Shape::BankedCurve;
}

std::vector<TerrainRow> TerrainPlanner::Plan() {
  Rng rng(seed_ * 2654435761u + 17);
  std::vector<TerrainRow> rows;
  std::vector<int> beatOfRow;  // beat index each row sits on
  rows.push_back({0, TerrainType::LINE, 0, 0, 0, 0});
  beatOfRow.push_back(0);
  for (size_t i = 0; i < a_.beats.size(); ++i) {
    int t = static_cast<int>(std::lround(a_.beats[i] * 1000.0));
    if (t - rows.back().time < 150 || t > a_.lengthMs - 150) continue;
    rows.push_back({t, TerrainType::LINE, 0, 0, 0, 0});
    beatOfRow.push_back(static_cast<int>(i));
  }
  rows.push_back({a_.lengthMs, TerrainType::LINE, 0, 0, 0, 0});
  beatOfRow.push_back(static_cast<int>(a_.beats.size()));

  // Phrases: four bars from each downbeat that starts one.
  std::vector<size_t> starts{1};
  for (size_t r = 2; r + 1 < rows.size(); ++r) {
    int b = beatOfRow[r];
    if (b >= a_.downbeat && (b - a_.downbeat) % 16 == 0) starts.push_back(r);
  }
  starts.push_back(rows.size());

  bool previousWasPipe = false;
  Shape previousShape = Shape::Straight;
  double previousLoud = 1.0;
  for (size_t p = 0; p + 1 < starts.size(); ++p) {
    const size_t first = starts[p], end = starts[p + 1];
    const size_t n = end - first;
    double loud = 0.0;
    for (size_t r = first; r < end; ++r) {
      int b = std::clamp(beatOfRow[r], 0, static_cast<int>(a_.loudness.size()) - 1);
      loud += a_.loudness.empty() ? 0.0 : a_.loudness[static_cast<size_t>(b)];
    }
    loud /= static_cast<double>(n);
    const bool edge = rows[first].time < kLeadInMs + 2000 || end >= rows.size() || n < 6;
    Shape shape = Choose(loud, previousWasPipe, edge, rng);
    // A drop takes off with a jump and dives into a pipe right after.
    if (!edge && loud >= 0.5 && previousLoud < 0.5) shape = Shape::Jump;
    else if (!edge && loud >= 0.5 && previousShape == Shape::Jump) shape = Shape::Pipe;
    const double dir = rng.Chance(0.5) ? 1.0 : -1.0;
    const double amount = rules_.curveAmount * (loud < 0.5 ? 0.5 : 1.0);
    const TerrainType pipe = std::array{TerrainType::PIE, TerrainType::TRIPIE, TerrainType::SQPIE}[rng.Int(0, 3)];
    size_t jumpRows = 0;
    if (shape == Shape::Jump) {
      // Long enough that the fixed take-off arc (33 units) lies inside the jump.
      const double need = std::max(1.1, 50.0 / rules_.runSpeed) * 1000.0;
      while (jumpRows < n && rows[first + jumpRows].time - rows[first - 1].time < need) ++jumpRows;
      ++jumpRows;
      if (jumpRows + 2 > n) shape = Shape::Curve, jumpRows = 0;
    }
    for (size_t k = 0; k < n; ++k) {
      TerrainRow& row = rows[first + k];
      const double dt = (row.time - rows[first + k - 1].time) / 1000.0;
      const double step = rules_.runSpeed * dt;  // world units the car drives in this row
      const double s = std::sin(kPi * (k + 0.5) / n);
      double x = 0.0, y = 0.0, roll = 0.0;
      switch (shape) {
        case Shape::Straight: break;
        case Shape::Curve: x = 0.27 * amount * step / kX * s * dir; break;
        case Shape::BankedCurve:
          x = 0.3 * amount * step / kX * s * dir;
          roll = -dir * amount * s;
          break;
        case Shape::Hill: y = 0.14 * amount * step / kY * std::sin(2.0 * kPi * (k + 0.5) / n); break;
        case Shape::Pipe:
          row.type = pipe;
          x = 0.15 * amount * step / kX * s * dir;
          break;
        case Shape::Jump:
          if (k < jumpRows) row.type = TerrainType::JUMP;
          else x = 0.2 * amount * step / kX * std::sin(kPi * (k - jumpRows + 0.5) / (n - jumpRows)) * dir;
          break;
      }
      // Sideways and vertical steps come out of the forward step, so every row
      // is as long as the car drives in it and the notes stay on the beat.
      const double forward = std::sqrt(std::max(0.0, step * step - (x * kX) * (x * kX) - (y * kY) * (y * kY)));
      row.x = static_cast<float>(std::round(x * 1000.0) / 1000.0);
      row.y = static_cast<float>(std::round(y * 1000.0) / 1000.0);
      row.z = static_cast<float>(std::round(forward / kZ * 1000.0) / 1000.0);
      row.r = static_cast<float>(std::round(roll * 100.0) / 100.0);
    }
    previousWasPipe = shape == Shape::Pipe;
    previousShape = shape;
    previousLoud = loud;
  }
  return rows;
}

std::vector<PieceSpan> TerrainPlanner::Pieces(const std::vector<TerrainRow>& rows) {
  std::vector<PieceSpan> spans;
  if (rows.empty()) return spans;
  size_t i = 0;
  while (i < rows.size()) {
    size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1].type == rows[i].type) ++j;
    // A piece begins at the last point of the one before it.
    const int start = i == 0 ? rows[0].time : rows[i - 1].time;
    spans.push_back({start, rows[j].time, rows[i].type});
    i = j + 1;
  }
  return spans;
}

}  // namespace tempodash::tools::levelgen
