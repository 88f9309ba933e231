#pragma once
// A smooth curve through control points, in the local frame of its object.
//
// The curve is a centripetal Catmull-Rom chain: it passes through every
// control point, never loops between unevenly spaced points, and tolerates
// repeated points. The spline parameter tf runs from 0 at the first control
// point to 1 at the last, each segment taking an equal share. Roll comes from
// orientation anchors: an anchor's roll holds at its point and blends linearly
// (by tf) towards the next anchor. The first and the last control points always
// count as anchors (with the roll of their own rotation, level by default), so a
// banked stretch levels out again by the end of the spline.
//
// Arc-length tables are rebuilt lazily on the first query after a change, so
// adding thousands of points one at a time stays linear.
#include <cstdint>
#include <deque>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"

namespace engine {

class Spline;

class SplineControlPoint {
 public:
  SplineControlPoint(Spline* spline, int index, const glm::vec3& localPosition)
      : spline_(spline), index_(index), localPosition_(localPosition) {}

  int index() const { return index_; }
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  bool OrientationAnchor() const { return anchor_; }
  void SetOrientationAnchor(bool anchor);
  // Rotation in the spline's frame; only its roll (about z) is used, and only on an anchor.
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation);
  // World rotation, converted through the spline object's rotation.
  void SetRotation(const glm::quat& world);

 private:
  Spline* spline_;
  int index_;
  glm::vec3 localPosition_;
  glm::quat localRotation_{1, 0, 0, 0};
  bool anchor_ = false;
};

class Spline : public Component {
 public:
  // Appends control points at the given local positions; returns them in order.
  std::vector<SplineControlPoint*> Add(const std::vector<glm::vec3>& localPositions);
  SplineControlPoint* Add(const glm::vec3& localPosition);
  void Clear();

  int ControlPointCount() const { return static_cast<int>(points_.size()); }
  SplineControlPoint& ControlPoint(int index) { return points_.at(static_cast<size_t>(index)); }
  const SplineControlPoint& ControlPoint(int index) const { return points_.at(static_cast<size_t>(index)); }
  // The last point the curve reaches (null when empty).
  SplineControlPoint* LastVisibleControlPoint();
  // Spline parameter of a control point.
  float ControlPointTF(int index) const;

  float Length() const;
  // Clamped to 0..Length.
  float DistanceToTF(float distance) const;
  float TFToDistance(float tf) const;
  // Local position at spline parameter tf (clamped to 0..1).
  glm::vec3 Interpolate(float tf) const;
  // Unit direction of travel at tf (+Z for a curve without length).
  glm::vec3 GetTangent(float tf) const;
  // Local orientation at tf: forward along the curve, up as close to +Y as the
  // curve allows, then rolled. `inverse` faces back along the curve.
  glm::quat GetOrientation(float tf, bool inverse = false) const;
  // Orientation of a control point at its own start.
  glm::quat ControlPointOrientation(int index) const { return GetOrientation(ControlPointTF(index)); }
  // Parameter of the curve point nearest to a local position.
  float GetNearestPointTF(const glm::vec3& localPosition) const;

  // Grows on every change; caches built from the spline compare it.
  uint64_t revision() const { return revision_; }
  void MarkChanged() { ++revision_; }

  // Samples per segment in the arc-length table.
  static constexpr int kSamplesPerSegment = 16;

 private:
  void Rebuild() const;
  // Cubic coefficients of a segment from its four neighbouring points.
  void SegmentCoefficients(int segment, glm::vec3 out[4]) const;
  glm::vec3 SegmentPoint(int segment, float t) const;
  float RollAt(float tf) const;
  // Segment and local t for a spline parameter.
  void Locate(float tf, int& segment, float& t) const;

  std::deque<SplineControlPoint> points_;
  uint64_t revision_ = 1;

  mutable uint64_t builtRevision_ = 0;
  mutable std::vector<float> distances_;  // cumulative, segments * kSamplesPerSegment + 1 entries
  mutable std::vector<float> rolls_;  // per control point, degrees
  mutable std::vector<glm::vec3> cubics_;  // per segment: p(t) = a + b t + c t^2 + d t^3
};

}  // namespace engine
