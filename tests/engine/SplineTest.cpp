/*
 * Takes splines from raw points through to moving objects: points become a Spline, a RoadVolume
 * builds a mesh and poses around it, and followers carry objects along the result. Places on a
 * spline are given as TF, a fraction from 0 at the first control point to 1 at the last, which the
 * spline converts to and from distance. Most layouts run straight along z, so expected values can
 * be worked out by hand. A volume gets its spline, and a follower its volume or spline, before it
 * is asked for a mesh, a pose or a step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/spline/RoadVolume.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/VolumeFollower.h"
#include "engine/time/Time.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::GameObject;
using engine::RoadVolume;
using engine::Spline;

class SplineTest : public tempodash::test::EngineTest {
 protected:
  // The spline sits on a game object of its own, so the returned pointer is good for as long as
  // that object exists. Tests reach the object through gameObject() to add a RoadVolume beside the
  // spline.
  Spline* MakeSpline(const std::vector<glm::vec3>& points) {
    GameObject* object = GameObject::Create("spline");
    auto* spline = object->AddComponent<Spline>();
    spline->Add(points);
    return spline;
  }
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(SplineTest, StraightLineDistancesAndParametersRoundTripAndClamp) {
  // Evenly spaced points on a line make TF proportional to distance: z 150 of 300 is TF 0.5, also
  // for a query point lying off the line at x 3, y 1.
  Spline* s = MakeSpline({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}});
  EXPECT_NEAR(s->Length(), 300.0f, 1e-3f);
  for (float d : {0.0f, 12.5f, 150.0f, 299.0f}) {
    float tf = s->DistanceToTF(d);
    EXPECT_NEAR(s->TFToDistance(tf), d, 1e-2f) << d;
    EXPECT_NEAR(s->Interpolate(tf).z, d, 1e-2f) << d;
  }
  // Distances outside the spline stick to the nearer end. NaN gives the start; it needs its own
  // care because comparisons such as less-than are false for it, so a plain range check can let it
  // through.
  EXPECT_EQ(s->DistanceToTF(-5.0f), 0.0f);
  EXPECT_EQ(s->DistanceToTF(1e9f), 1.0f);
  EXPECT_EQ(s->DistanceToTF(NAN), 0.0f);
  EXPECT_NEAR(s->GetNearestPointTF({3, 1, 150}), 0.5f, 1e-3f);
  EXPECT_EQ(s->LastVisibleControlPoint()->localPosition(), glm::vec3(0, 0, 300));
}

TEST_F(SplineTest, CurvePassesThroughEveryControlPointAndStaysSmooth) {
  // The third and fourth points are about 5 units apart while the gaps around them are about 41
  // and 119, an uneven spacing at which a fitted curve can easily kink or loop.
  Spline* s = MakeSpline({{0, 0, 0}, {5, 0, 40}, {-3, 4, 80}, {0, 0, 81}, {0, 0, 200}});
  for (int i = 0; i < s->ControlPointCount(); ++i) {
    glm::vec3 p = s->Interpolate(s->ControlPointTF(i));
    EXPECT_LT(glm::length(p - s->ControlPoint(i).localPosition()), 1e-3f) << i;
  }
  // The direction changes gradually: no cusp at a closely spaced point.
  glm::vec3 previous = s->GetTangent(0.0f);
  for (int i = 1; i <= 400; ++i) {
    // For unit tangents, a dot product above 0.5 means the direction turns by less than 60 degrees
    // between neighbouring samples.
    glm::vec3 t = s->GetTangent(static_cast<float>(i) / 400.0f);
    EXPECT_GT(glm::dot(t, previous), 0.5f) << i;
    previous = t;
  }
}

TEST_F(SplineTest, RepeatedAndSinglePointsGiveNoNaN) {
  // Points in one place give a length of zero, so dividing by it, or normalizing the difference of
  // two points, would produce NaN unless this case is handled.
  Spline* s = MakeSpline({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(s->Length(), 0.0f);
  EXPECT_EQ(s->DistanceToTF(10.0f), 0.0f);
  EXPECT_TRUE(Finite(s->Interpolate(0.5f)));
  glm::quat q = s->GetOrientation(0.5f);
  EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x));
  Spline* one = MakeSpline({{1, 2, 3}});
  EXPECT_EQ(one->Interpolate(0.7f), glm::vec3(1, 2, 3));
  EXPECT_EQ(one->GetNearestPointTF({0, 0, 0}), 0.0f);
}

TEST_F(SplineTest, RollBlendsBetweenOrientationAnchorsAndReversesWithTheDirection) {
  // The control points lie at TF 0, 1/3, 2/3 and 1. At 1/6 the roll is halfway from 0 to 30, so
  // 15. Point 2 is no anchor, so the blend runs from 30 at 1/3 to -30 at 1 and passes 0 at 2/3.
  Spline* s = MakeSpline({{0, 0, 0}, {0, 0, 40}, {0, 0, 80}, {0, 0, 120}});
  s->ControlPoint(1).SetOrientationAnchor(true);
  s->ControlPoint(1).SetRotation(engine::Transform::Euler({0, 0, 30}));
  s->ControlPoint(3).SetOrientationAnchor(true);
  s->ControlPoint(3).SetRotation(engine::Transform::Euler({0, 0, -30}));
  auto rollAt = [&](float tf) { return glm::degrees(glm::roll(s->GetOrientation(tf))); };
  EXPECT_NEAR(rollAt(0.0f), 0.0f, 0.1f);  // the ends always count as anchors, level unless turned
  EXPECT_NEAR(rollAt(1.0f / 6.0f), 15.0f, 0.1f);
  EXPECT_NEAR(rollAt(1.0f / 3.0f), 30.0f, 0.1f);
  EXPECT_NEAR(rollAt(2.0f / 3.0f), 0.0f, 0.1f);
  EXPECT_NEAR(rollAt(1.0f), -30.0f, 0.1f);
  EXPECT_NEAR(glm::dot(s->ControlPointOrientation(0) * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
  // With true as the second argument the orientation faces against the spline, so forward becomes
  // -z.
  glm::vec3 back = s->GetOrientation(0.5f, true) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(back.z, -1.0f, 1e-4f);
}

TEST_F(SplineTest, VolumeMeshFollowsAddedControlPoints) {
  Spline* s = MakeSpline({{0, 0, 0}, {0, 0, 10}});
  auto* volume = s->gameObject()->AddComponent<RoadVolume>();
  volume->SetSpline(s);
  for (auto kind :
       {RoadVolume::CrossSection::Strip, RoadVolume::CrossSection::TubeArc, RoadVolume::CrossSection::TriangleChannel,
        RoadVolume::CrossSection::SquareChannel, RoadVolume::CrossSection::JumpArc}) {
    volume->crossSection = kind;
    // The cross section is a plain field with no setter to announce the change, so the spline is
    // marked changed before the mesh is asked for.
    s->MarkChanged();
    engine::MeshPtr first = volume->GetMesh();
    ASSERT_TRUE(first);
    EXPECT_GT(first->triangleCount(), 0u);
    for (auto& p : first->positions) ASSERT_TRUE(Finite(p));
  }
  engine::MeshPtr before = volume->GetMesh();
  EXPECT_EQ(volume->GetMesh(), before);  // unchanged spline: the same mesh
  s->Add(glm::vec3(0, 0, 200));
  engine::MeshPtr after = volume->GetMesh();
  EXPECT_NE(after, before);
  EXPECT_GT(after->vertexCount(), before->vertexCount());
}

TEST_F(SplineTest, VolumePosesByCrossSection) {
  Spline* s = MakeSpline({{0, 0, 0}, {0, 0, 100}});
  auto* volume = s->gameObject()->AddComponent<RoadVolume>();
  volume->SetSpline(s);
  // A flat lateral offset is the lateral value times lateralScale: 0.5 * 2 gives x 1. On the tube
  // it is an angle from the bottom: 1 * 90 degrees goes from (0, -4) to (4, 0) at radius 4. TF 0.5
  // puts z at 50.
  volume->lateralScale = 2.0f;
  volume->radius = 4.0f;
  volume->arcDegreesPerUnit = 90.0f;
  struct Case {
    RoadVolume::CrossSection kind;
    float lateral;
    glm::vec3 expected;
  } cases[] = {
      {RoadVolume::CrossSection::Strip, 0.5f, {1, 0, 50}},
      {RoadVolume::CrossSection::JumpArc, -0.5f, {-1, 0, 50}},
      {RoadVolume::CrossSection::TubeArc, 0.0f, {0, -4, 50}},
      {RoadVolume::CrossSection::TubeArc, 1.0f, {4, 0, 50}},
      {RoadVolume::CrossSection::SquareChannel, 0.5f, {1, -4, 50}},
      {RoadVolume::CrossSection::TriangleChannel, 0.0f, {0, -4, 50}},
  };
  for (const Case& c : cases) {
    volume->crossSection = c.kind;
    RoadVolume::Pose pose = volume->GetPose(0.5f, c.lateral);
    EXPECT_LT(glm::length(pose.position - c.expected), 1e-3f) << static_cast<int>(c.kind) << " " << c.lateral;
  }
  // On the tube wall the car's up points at the tube's axis.
  volume->crossSection = RoadVolume::CrossSection::TubeArc;
  RoadVolume::Pose wall = volume->GetPose(0.5f, 1.0f);
  EXPECT_LT(glm::length(wall.rotation * glm::vec3(0, 1, 0) - glm::vec3(-1, 0, 0)), 1e-4f);
}

TEST_F(SplineTest, FollowersDriveAtTheirSpeedAndHoldAtTheEnd) {
  Spline* s = MakeSpline({{0, 0, 0}, {0, 0, 100}});
  auto* volume = s->gameObject()->AddComponent<RoadVolume>();
  volume->SetSpline(s);
  GameObject* car = GameObject::Create("car");
  auto* follower = car->AddComponent<engine::VolumeFollower>();
  follower->SetVolume(volume);
  follower->Speed = 20.0f;
  follower->CrossFrom = -0.5f;
  follower->CrossTo = 0.5f;
  // The cross position is held between CrossFrom and CrossTo, so 3 becomes 0.5.
  follower->SetCrossRelativePosition(3.0f);
  EXPECT_EQ(follower->CrossRelativePosition(), 0.5f);
  follower->Play();
  // One second at 20 units per second covers 20 of the 100 units, hence position 0.2.
  Step(60, 1.0f / 60.0f);
  EXPECT_NEAR(follower->Position(), 0.2f, 1e-3f);
  EXPECT_NEAR(car->transform().position().z, 20.0f, 0.05f);
  follower->Pause();
  Step(10);
  EXPECT_NEAR(follower->Position(), 0.2f, 1e-3f);
  follower->Play();
  Step(600);
  EXPECT_EQ(follower->Position(), 1.0f);
  // 20 units before the pause, 200 after it: 120 beyond the 100-unit volume.
  EXPECT_NEAR(follower->OverflowDistance(), 120.0f, 0.5f);
  follower->SetVolume(volume);
  EXPECT_EQ(follower->OverflowDistance(), 0.0f) << "a new volume starts without overflow";

  GameObject* cam = GameObject::Create("camera");
  auto* rig = cam->AddComponent<engine::SplineFollower>();
  rig->SetSpline(s);
  rig->Speed = 50.0f;
  s->transform().SetLocalPosition({0, -4, 0});  // the rig follows the spline object's place
  rig->Play();
  Step(60);
  EXPECT_NEAR(cam->transform().position().z, 50.0f, 0.1f);
  EXPECT_NEAR(cam->transform().position().y, -4.0f, 1e-4f);
  int switches = 0;
  rig->onSwitch.Connect([&](engine::SplineFollower&) { ++switches; });
  Spline* other = MakeSpline({{10, 0, 0}, {10, 0, 100}});
  // The camera is on the new spline as soon as the call returns, with no Step between, and the
  // switch is signalled once.
  rig->SwitchTo(other, 0.25f, 0.0f);
  EXPECT_EQ(switches, 1);
  EXPECT_NEAR(cam->transform().position().x, 10.0f, 1e-4f);
}

}  // namespace
