#pragma once
// A road surface swept along a spline: a cross-section kind placed in every
// frame of the curve. It maps (position 0..1 along the road, lateral position)
// to a pose on the driving surface and yields the triangle mesh the renderer
// draws. Poses and the mesh use the spline's local frame, placed in the frame
// of the volume's own object (a road piece keeps its spline object at the
// piece's origin, so the two agree).
//
// The pose is computed from the spline itself, not from the mesh, so an
// object put at a spline parameter and a follower at the same distance stand
// at the same spot. The mesh is rebuilt on demand after the spline changed.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/graphics/Mesh.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/spline/Spline.h"

namespace engine {

class RoadVolume : public Component {
 public:
  enum class CrossSection {
    Strip,  // open flat road
    TubeArc,  // lower arc of a tube around the spline
    TriangleChannel,  // flat floor one radius below the spline, walls meeting above
    SquareChannel,  // flat floor one radius below the spline, upright walls and a roof
    JumpArc,  // flat road with raised rails, for ramps and jumps
  };

  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
  };

  void SetSpline(Spline* spline) { spline_ = spline ? spline->SelfRef<Spline>() : Ref<Spline>(); }
  Spline* spline() const { return spline_.Get(); }

  CrossSection crossSection = CrossSection::Strip;
  // Width of the drawn surface (flat kinds and channel floors).
  float width = 3.4f;
  // World units sideways per unit of lateral position (flat kinds and channel floors).
  float lateralScale = 2.4f;
  // Tube radius; channel floors lie this far below the spline.
  float radius = 3.9424f;
  // Tube: degrees around the tube per unit of lateral position.
  float arcDegreesPerUnit = 63.5f;
  // Tube: degrees of the drawn lower arc.
  float drawnArcDegrees = 200.0f;
  // Mesh rows per world unit of road (at least one per arc-length sample).
  float rowsPerUnit = 0.5f;

  float Length() const;
  // `position` is the fraction of the length (clamped), `lateral` the lateral position.
  Pose GetPose(float position, float lateral) const;
  // Pose at a spline parameter.
  Pose GetPoseAtTF(float tf, float lateral) const;
  // The surface mesh; rebuilt when the spline changed since the last call.
  MeshPtr GetMesh() const;

 private:
  Ref<Spline> spline_;
  mutable MeshPtr mesh_;
  mutable uint64_t meshRevision_ = 0;
};

}  // namespace engine
