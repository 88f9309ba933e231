/*
 * Evaluates a smooth curve through control points, with position, direction and roll at a given
 * parameter. The parameter TF runs from 0 to 1 and gives each segment an equal share whatever its
 * length, so callers who think in distances convert through DistanceToTF and TFToDistance. Edits
 * to the points are followed by MarkChanged; queries that need the cubics, the distance table or
 * the rolls go through Rebuild, which refreshes all three when revision_ has moved on. Results are
 * in the spline's local space.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-5f;

// Gives the signed turn from one angle to the other, from -180 up to but not including 180: from
// 350 to 10 it is 20, from 10 to 350 it is -20.
float ShortestDelta(float from, float to) {
  float d = std::fmod(to - from + 540.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

float Clamp01(float v) {
  if (!(v > 0.0f)) return 0.0f;  // NaN lands on 0 too
  return v < 1.0f ? v : 1.0f;
}
}  // namespace

void SplineControlPoint::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  spline_->MarkChanged();
}

void SplineControlPoint::SetOrientationAnchor(bool anchor) {
  anchor_ = anchor;
  spline_->MarkChanged();
}

void SplineControlPoint::SetLocalRotation(const glm::quat& rotation) {
  localRotation_ = rotation;
  spline_->MarkChanged();
}

void SplineControlPoint::SetRotation(const glm::quat& world) {
  glm::quat parent = spline_->gameObject() ? spline_->transform().rotation() : glm::quat(1, 0, 0, 0);
  SetLocalRotation(glm::inverse(parent) * world);
}

std::vector<SplineControlPoint*> Spline::Add(const std::vector<glm::vec3>& localPositions) {
  std::vector<SplineControlPoint*> added;
  added.reserve(localPositions.size());
  for (const glm::vec3& p : localPositions) added.push_back(Add(p));
  return added;
}

SplineControlPoint* Spline::Add(const glm::vec3& localPosition) {
  points_.emplace_back(this, static_cast<int>(points_.size()), localPosition);
  MarkChanged();
  return &points_.back();
}

void Spline::Clear() {
  points_.clear();
  MarkChanged();
}

SplineControlPoint* Spline::LastVisibleControlPoint() { return points_.empty() ? nullptr : &points_.back(); }

float Spline::ControlPointTF(int index) const {
  int segments = static_cast<int>(points_.size()) - 1;
  if (segments <= 0) return 0.0f;
  return Clamp01(static_cast<float>(index) / static_cast<float>(segments));
}

// Writes the cubic from point `segment` to the next, constant term first; that next point must
// exist.
void Spline::SegmentCoefficients(int segment, glm::vec3 out[4]) const {
  const int n = static_cast<int>(points_.size());
  const glm::vec3& p1 = points_[static_cast<size_t>(segment)].localPosition();
  const glm::vec3& p2 = points_[static_cast<size_t>(segment + 1)].localPosition();
  // Missing neighbours at the ends are mirrored, so the curve leaves straight.
  glm::vec3 p0 = segment > 0 ? points_[static_cast<size_t>(segment - 1)].localPosition() : 2.0f * p1 - p2;
  glm::vec3 p3 = segment + 2 < n ? points_[static_cast<size_t>(segment + 2)].localPosition() : 2.0f * p2 - p1;
  // Centripetal spacing takes the square root of the chord length: points 4 units apart are 2
  // apart in knot time.
  float d1 = std::sqrt(glm::length(p2 - p1));
  glm::vec3 m1(0.0f), m2(0.0f);
  if (d1 >= kEpsilon) {
    float d0 = std::max(std::sqrt(glm::length(p1 - p0)), kEpsilon);
    float d2 = std::max(std::sqrt(glm::length(p3 - p2)), kEpsilon);
    // Centripetal Catmull-Rom as a Hermite segment (Barry-Goldman tangents).
    m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
    m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
  } else {
    m1 = m2 = p2 - p1;  // a segment without length is a straight step
  }
  out[0] = p1;
  out[1] = m1;
  out[2] = 3.0f * (p2 - p1) - 2.0f * m1 - m2;
  out[3] = 2.0f * (p1 - p2) + m1 + m2;
}

glm::vec3 Spline::SegmentPoint(int segment, float t) const {
  Rebuild();
  const glm::vec3* c = &cubics_[static_cast<size_t>(segment) * 4];
  return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
}

void Spline::Rebuild() const {
  if (builtRevision_ == revision_) return;
  // Set before the work, since SegmentPoint below calls Rebuild again; the nested call must find
  // the revision current and return, or the two would recurse without end.
  builtRevision_ = revision_;
  const int n = static_cast<int>(points_.size());
  const int segments = std::max(n - 1, 0);
  cubics_.resize(static_cast<size_t>(segments) * 4);
  for (int s = 0; s < segments; ++s) SegmentCoefficients(s, &cubics_[static_cast<size_t>(s) * 4]);
  // One entry more than there are samples, so entry 0 is distance zero and distances_.back()
  // exists even for an empty spline.
  distances_.assign(static_cast<size_t>(segments * kSamplesPerSegment + 1), 0.0f);
  float total = 0.0f;
  size_t k = 1;
  for (int s = 0; s < segments; ++s) {
    glm::vec3 prev = points_[static_cast<size_t>(s)].localPosition();
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      glm::vec3 p = SegmentPoint(s, static_cast<float>(i) / kSamplesPerSegment);
      total += glm::length(p - prev);
      distances_[k++] = total;
      prev = p;
    }
  }
  rolls_.assign(static_cast<size_t>(n), 0.0f);
  int previousAnchor = -1;
  for (int i = 0; i < n; ++i) {
    const SplineControlPoint& cp = points_[static_cast<size_t>(i)];
    // Both end points count as anchors whatever their flag; the other points without one get their
    // roll from the anchors around them.
    if (!cp.OrientationAnchor() && i != 0 && i != n - 1) continue;
    float roll = glm::degrees(glm::roll(cp.localRotation()));
    rolls_[static_cast<size_t>(i)] = roll;
    if (previousAnchor < 0) {
      for (int j = 0; j < i; ++j) rolls_[static_cast<size_t>(j)] = roll;
    } else {
      float from = rolls_[static_cast<size_t>(previousAnchor)];
      float delta = ShortestDelta(from, roll);
      for (int j = previousAnchor + 1; j < i; ++j)
        rolls_[static_cast<size_t>(j)] =
            from + delta * static_cast<float>(j - previousAnchor) / static_cast<float>(i - previousAnchor);
      // The roll is stored unwrapped: after 170, an anchor at -170 becomes 190, so points between
      // rise through 180 and RollAt can blend linearly without swinging the long way round.
      rolls_[static_cast<size_t>(i)] = from + delta;
    }
    previousAnchor = i;
  }
  if (previousAnchor >= 0)
    for (int j = previousAnchor + 1; j < n; ++j)
      rolls_[static_cast<size_t>(j)] = rolls_[static_cast<size_t>(previousAnchor)];
}

float Spline::Length() const {
  Rebuild();
  return distances_.back();
}

float Spline::DistanceToTF(float distance) const {
  Rebuild();
  const float total = distances_.back();
  const size_t samples = distances_.size() - 1;
  if (samples == 0 || !(total > 0.0f)) return 0.0f;
  if (!(distance > 0.0f)) return 0.0f;
  if (distance >= total) return 1.0f;
  // Since distance lies strictly between 0 and the total, this finds an entry from 1 to samples,
  // and lo is valid. Two segments in one straight line, 1 and 9 units long, put distance 1 at TF
  // 0.5.
  auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
  size_t hi = static_cast<size_t>(it - distances_.begin());
  size_t lo = hi - 1;
  float span = distances_[hi] - distances_[lo];
  float f = span > 0.0f ? (distance - distances_[lo]) / span : 0.0f;
  return (static_cast<float>(lo) + f) / static_cast<float>(samples);
}

float Spline::TFToDistance(float tf) const {
  Rebuild();
  const size_t samples = distances_.size() - 1;
  if (samples == 0) return 0.0f;
  float x = Clamp01(tf) * static_cast<float>(samples);
  // TF 1 would land on the last entry, which has no successor; the cap takes the one before it
  // with f = 1.
  size_t lo = std::min(static_cast<size_t>(x), samples - 1);
  float f = x - static_cast<float>(lo);
  return distances_[lo] + (distances_[lo + 1] - distances_[lo]) * f;
}

// Needs at least two points, which its callers check first. With 5 points TF 0.625 becomes 2.5,
// hence segment 2 and t 0.5; TF 1 stays in the last segment with t 1.
void Spline::Locate(float tf, int& segment, float& t) const {
  int segments = static_cast<int>(points_.size()) - 1;
  float x = Clamp01(tf) * static_cast<float>(segments);
  segment = std::min(static_cast<int>(x), segments - 1);
  t = x - static_cast<float>(segment);
}

glm::vec3 Spline::Interpolate(float tf) const {
  if (points_.empty()) return glm::vec3(0.0f);
  if (points_.size() == 1) return points_.front().localPosition();
  int segment;
  float t;
  Locate(tf, segment, t);
  return SegmentPoint(segment, t);
}

glm::vec3 Spline::GetTangent(float tf) const {
  if (points_.size() < 2) return {0, 0, 1};
  int segment;
  float t;
  Locate(tf, segment, t);
  // A central difference inside the segment; ends look one step inwards.
  constexpr float h = 1e-3f;
  float a = std::max(t - h, 0.0f), b = std::min(t + h, 1.0f);
  glm::vec3 d = SegmentPoint(segment, b) - SegmentPoint(segment, a);
  float len = glm::length(d);
  // Samples too close together give no usable direction; the chord of the segment is tried next,
  // then plain +z.
  if (len > kEpsilon) return d / len;
  d = points_[static_cast<size_t>(segment + 1)].localPosition() - points_[static_cast<size_t>(segment)].localPosition();
  len = glm::length(d);
  return len > kEpsilon ? d / len : glm::vec3(0, 0, 1);
}

float Spline::RollAt(float tf) const {
  Rebuild();
  if (rolls_.size() < 2) return rolls_.empty() ? 0.0f : rolls_.front();
  int segment;
  float t;
  Locate(tf, segment, t);
  float a = rolls_[static_cast<size_t>(segment)], b = rolls_[static_cast<size_t>(segment + 1)];
  return a + (b - a) * t;
}

glm::quat Spline::GetOrientation(float tf, bool inverse) const {
  glm::vec3 forward = GetTangent(tf);
  if (inverse) forward = -forward;
  glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
  float len = glm::length(right);
  // A vertical tangent is parallel to world up and leaves no sideways axis, so x is used.
  right = len > kEpsilon ? right / len : glm::vec3(1, 0, 0);
  glm::vec3 up = glm::cross(forward, right);
  glm::quat look = glm::quat_cast(glm::mat3(right, up, forward));
  float roll = RollAt(tf);
  // Seen from the other direction the same bank has the opposite sign.
  if (inverse) roll = -roll;
  return glm::normalize(look * glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1)));
}

float Spline::GetNearestPointTF(const glm::vec3& localPosition) const {
  Rebuild();
  const size_t samples = distances_.size() - 1;
  if (samples == 0) return 0.0f;
  size_t best = 0;
  float bestDistance = INFINITY;
  // The refinement below can follow only one dip in the distance, so an even scan over the curve
  // first chooses which; on a tie the earliest sample wins.
  for (size_t i = 0; i <= samples; ++i) {
    float d = glm::length(Interpolate(static_cast<float>(i) / static_cast<float>(samples)) - localPosition);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  // Golden-section refinement between the neighbours of the best sample.
  float lo = static_cast<float>(best > 0 ? best - 1 : 0) / static_cast<float>(samples);
  float hi = static_cast<float>(std::min(best + 1, samples)) / static_cast<float>(samples);
  constexpr float phi = 0.6180339887f;
  // Each step keeps about 0.618 of the bracket, so 30 steps narrow it to roughly a millionth.
  for (int i = 0; i < 30; ++i) {
    float a = hi - (hi - lo) * phi, b = lo + (hi - lo) * phi;
    if (glm::length(Interpolate(a) - localPosition) < glm::length(Interpolate(b) - localPosition)) hi = b;
    else lo = a;
  }
  return (lo + hi) * 0.5f;
}

}  // namespace engine
