/*
 * Places poses on a road surface and builds its mesh, both from the same spline frames. A position
 * along the road becomes a distance, the distance a spline parameter, and the cross-section kind
 * then decides how far sideways and below the curve the pose lies. The mesh sweeps one outline
 * through rows at even distances and is kept until the spline's revision changes. Without a
 * spline, the length is zero, poses are default and the mesh is null.
 */
#include "engine/spline/RoadVolume.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// One point of a cross-section: (sideways, up) in the curve's frame, and the
// texture coordinate across the road.
struct ProfilePoint {
  glm::vec2 offset;
  float u;
};

// Spreads u by distance along the outline, not by point number, so short edges do not stretch the
// texture: a 3.4 wide strip with 0.25 long lips gets 0, 0.064, 0.936 and 1.
std::vector<ProfilePoint> Polyline(const std::vector<glm::vec2>& points) {
  std::vector<ProfilePoint> out;
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  float run = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) run += glm::length(points[i] - points[i - 1]);
    out.push_back({points[i], total > 0 ? run / total : 0.0f});
  }
  return out;
}
}  // namespace

float RoadVolume::Length() const {
  Spline* s = spline_.Get();
  return s ? s->Length() : 0.0f;
}

RoadVolume::Pose RoadVolume::GetPose(float position, float lateral) const {
  Spline* s = spline_.Get();
  if (!s) return {};
  // Written so that NaN fails the comparison and lands on 0.
  float p = position > 0.0f ? std::min(position, 1.0f) : 0.0f;
  return GetPoseAtTF(s->DistanceToTF(p * s->Length()), lateral);
}

RoadVolume::Pose RoadVolume::GetPoseAtTF(float tf, float lateral) const {
  Spline* s = spline_.Get();
  if (!s) return {};
  if (!std::isfinite(lateral)) lateral = 0.0f;
  glm::vec3 centre = s->Interpolate(tf);
  glm::quat frame = s->GetOrientation(tf);
  glm::vec3 right = frame * glm::vec3(1, 0, 0);
  glm::vec3 up = frame * glm::vec3(0, 1, 0);
  Pose pose;
  switch (crossSection) {
    case CrossSection::TubeArc: {
      // Lateral 0 is the bottom of the tube at -90 degrees; with 63.5 degrees per unit, lateral 1
      // stands at -26.5.
      float theta = glm::radians(-90.0f + lateral * arcDegreesPerUnit);
      pose.position = centre + right * (radius * std::cos(theta)) + up * (radius * std::sin(theta));
      // Wheels down on the tube wall: up points at the tube's axis.
      pose.rotation = frame * glm::angleAxis(theta + glm::radians(90.0f), glm::vec3(0, 0, 1));
      break;
    }
    case CrossSection::TriangleChannel:
    case CrossSection::SquareChannel:
      pose.position = centre + right * (lateral * lateralScale) - up * radius;
      pose.rotation = frame;
      break;
    case CrossSection::Strip:
    case CrossSection::JumpArc:
      pose.position = centre + right * (lateral * lateralScale);
      pose.rotation = frame;
      break;
  }
  return pose;
}

MeshPtr RoadVolume::GetMesh() const {
  Spline* s = spline_.Get();
  if (!s) return nullptr;
  if (mesh_ && meshRevision_ == s->revision()) return mesh_;
  meshRevision_ = s->revision();

  float half = width * 0.5f;
  std::vector<glm::vec2> shape;
  switch (crossSection) {
    case CrossSection::Strip: shape = {{-half - 0.2f, 0.15f}, {-half, 0.0f}, {half, 0.0f}, {half + 0.2f, 0.15f}}; break;
    case CrossSection::JumpArc: shape = {{-half, 0.5f}, {-half, 0.0f}, {half, 0.0f}, {half, 0.5f}}; break;
    case CrossSection::TubeArc: {
      const int steps = 20;
      float from = -90.0f - drawnArcDegrees / 2, to = -90.0f + drawnArcDegrees / 2;
      for (int i = 0; i <= steps; ++i) {
        float a = glm::radians(from + (to - from) * static_cast<float>(i) / steps);
        shape.emplace_back(radius * std::cos(a), radius * std::sin(a));
      }
      break;
    }
    case CrossSection::TriangleChannel:
      // Closed outlines repeat their first point, which draws the last wall and lets u run on to 1
      // there.
      shape = {{0.0f, radius * 0.6f}, {-half, -radius}, {half, -radius}, {0.0f, radius * 0.6f}};
      break;
    case CrossSection::SquareChannel:
      shape = {
          {-half, radius * 0.4f}, {-half, -radius}, {half, -radius}, {half, radius * 0.4f}, {-half, radius * 0.4f}};
      break;
  }
  std::vector<ProfilePoint> profile = Polyline(shape);

  auto mesh = std::make_shared<Mesh>();
  float length = s->Length();
  // At least two rows, since the row number is divided by rows - 1; a length of 10 at 0.5 rows per
  // unit gives 6 rows, 2 units apart.
  int rows = std::max(2, static_cast<int>(std::ceil(length * rowsPerUnit)) + 1);
  // A spline of fewer than two points has no curve to sweep and yields an empty mesh, not null.
  if (s->ControlPointCount() < 2) rows = 0;
  const auto columns = static_cast<uint32_t>(profile.size());
  for (int r = 0; r < rows; ++r) {
    float tf = s->DistanceToTF(length * static_cast<float>(r) / static_cast<float>(rows - 1));
    glm::vec3 centre = s->Interpolate(tf);
    glm::quat frame = s->GetOrientation(tf);
    for (const ProfilePoint& p : profile) {
      glm::vec3 local = frame * glm::vec3(p.offset, 0.0f);
      mesh->positions.push_back(centre + local);
      // Surfaces face the inside of the cross-section (up for flat roads).
      glm::vec3 n = crossSection == CrossSection::TubeArc ? -glm::normalize(local) : frame * glm::vec3(0, 1, 0);
      mesh->normals.push_back(n);
      mesh->colors.emplace_back(1.0f);
      mesh->uvs.emplace_back(p.u, length * static_cast<float>(r) / static_cast<float>(rows - 1) / width);
    }
    if (r == 0) continue;
    uint32_t a = static_cast<uint32_t>(r - 1) * columns, b = static_cast<uint32_t>(r) * columns;
    // Vertices lie row after row, so a and b start the previous and the current row; each pair of
    // neighbouring columns gives two triangles.
    for (uint32_t c = 0; c + 1 < columns; ++c)
      mesh->indices.insert(mesh->indices.end(), {a + c, b + c, b + c + 1, a + c, b + c + 1, a + c + 1});
  }
  mesh_ = mesh;
  return mesh_;
}

}  // namespace engine
