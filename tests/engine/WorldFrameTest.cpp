// Followers keep the frames of their road piece and of their own parent
// between frames; whatever moves, they must place their object exactly where
// Transform's own world conversions would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/WorldFrame.h"
#include "engine/spline/RoadVolume.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/VolumeFollower.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Two tests share the engine fixture. The first puts a car on a road volume and a camera rig on
// the same spline, changes one transform or parent at a time, lets the engine step, and compares
// each object's local pose with one worked out through Transform alone. The second tracks a
// three-level chain with a bare WorldFrame and counts how often the frame is taken again.
class WorldFrameTest : public tempodash::test::EngineTest {};

// Where Transform::SetPosition/SetRotation would put an object under `parent`.
struct Expected {
  glm::vec3 position;
  glm::quat rotation;
};
Expected Under(Transform* parent, const glm::vec3& world, const glm::quat& rotation) {
  // With no parent, local space is world space, so the pose passes through unchanged.
  if (!parent) return {world, rotation};
  // The position goes through the parent's full inverse, scale included, while the rotation only
  // has the parent's rotation taken off.
  return {parent->InverseTransformPoint(world), glm::inverse(parent->rotation()) * rotation};
}

TEST_F(WorldFrameTest, FollowersLandExactlyWhereTransformPutsThemWhateverMoves) {
  GameObject* road = GameObject::Create("road");
  road->transform().SetLocalPosition({3, 1, -2});
  road->transform().SetLocalEulerAngles({0, 30, 0});
  GameObject* piece = GameObject::Create("piece", road);
  piece->transform().SetLocalPosition({0, 0.5f, 10});
  auto* spline = piece->AddComponent<engine::Spline>();
  spline->Add(std::vector<glm::vec3>{{0, 0, 0}, {2, 1, 40}, {-3, 2, 90}, {0, 0, 130}});
  auto* volume = piece->AddComponent<engine::RoadVolume>();
  volume->SetSpline(spline);

  GameObject* holder = GameObject::Create("holder");
  holder->transform().SetLocalPosition({-1, 2, 5});
  holder->transform().SetLocalEulerAngles({5, -20, 3});
  // The uneven scale makes the parent's scale count in the position: a follower that undid only
  // translation and rotation would miss.
  holder->transform().SetLocalScale({1, 2, 1});
  GameObject* other = GameObject::Create("otherHolder");
  other->transform().SetLocalPosition({7, 0, 0});

  GameObject* car = GameObject::Create("car", holder);
  auto* follower = car->AddComponent<engine::VolumeFollower>();
  follower->SetVolume(volume);
  follower->Speed = 30.0f;
  follower->SetCrossRelativePosition(0.3f);
  follower->Play();
  GameObject* cam = GameObject::Create("cam", holder);
  auto* rig = cam->AddComponent<engine::SplineFollower>();
  rig->SetSpline(spline);
  rig->Speed = 30.0f;
  rig->Play();

  // The changes add up: each one acts on what the earlier ones left, so the order matters. By the
  // last entry car and cam have no parent, and only the piece's own chain changes.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"nothing moves", [] {}},
      {"the road turns",
       [&] {
         road->transform().SetLocalEulerAngles({0, 45, 10});
       }},
      {"the piece moves",
       [&] {
         piece->transform().SetLocalPosition({1, 0, 12});
       }},
      {"the parent scales",
       [&] {
         holder->transform().SetLocalScale({1.5f, 1, 0.5f});
       }},
      {"the parent turns", [&] { holder->transform().SetLocalRotation(glm::angleAxis(0.4f, glm::vec3(0, 0, 1))); }},
      {"the car changes parent",
       [&] {
         car->SetParent(other, false);
         cam->SetParent(other, false);
       }},
      {"the car loses its parent",
       [&] {
         car->SetParent(nullptr, false);
         cam->SetParent(nullptr, false);
       }},
      {"the piece changes parent", [&] { piece->SetParent(nullptr, false); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    // The step must come between the change and the checks, because the local poses read below are
    // the ones the followers write as they run.
    Step(3);
    // The follower's pose for its position now, through Transform alone.
    const engine::RoadVolume::Pose pose = volume->GetPose(follower->Position(), follower->CrossRelativePosition());
    // The pose is in the piece's space, so it goes out to world through the piece and then into
    // the car's current parent, which may be null.
    const Expected car1 = Under(car->transform().parent(), piece->transform().TransformPoint(pose.position),
                                piece->transform().rotation() * pose.rotation);
    // The comparison is exact, with no tolerance, so a follower whose arithmetic rounds
    // differently from Transform's fails here.
    EXPECT_EQ(car->transform().localPosition(), car1.position);
    EXPECT_EQ(car->transform().localRotation(), car1.rotation);
    const Expected cam1 =
        Under(cam->transform().parent(), piece->transform().TransformPoint(spline->Interpolate(rig->Position())),
              piece->transform().rotation() * spline->GetOrientation(rig->Position()));
    EXPECT_EQ(cam->transform().localPosition(), cam1.position);
    EXPECT_EQ(cam->transform().localRotation(), cam1.rotation);
  }
}

TEST_F(WorldFrameTest, AFrameIsTakenAgainOnlyWhenItsChainChanges) {
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", top);
  GameObject* leaf = GameObject::Create("leaf", mid);
  engine::WorldFrame frame;
  frame.Track(&leaf->transform());
  frame.Track(&leaf->transform());
  EXPECT_EQ(frame.Takes(), 1);
  top->transform().SetLocalPosition({0, -0.0f, 0});  // -0 is not 0 to the cache: taken again, harmlessly
  frame.Track(&leaf->transform());
  // Only the grandparent moves; the leaf's own local values stay the same, so the frame has to
  // notice changes further up the chain.
  top->transform().SetLocalPosition({0, 4, 0});
  frame.Track(&leaf->transform());
  // One take from the first Track, one for the -0 and one for the move to 4 make three; the
  // repeated Track added none.
  EXPECT_EQ(frame.Takes(), 3);
  EXPECT_EQ(frame.TransformPoint({1, 0, 0}), leaf->transform().TransformPoint({1, 0, 0}));
  frame.Track(&mid->transform());
  frame.Track(nullptr);
  // Switching to another transform is the fourth take and switching to null the fifth.
  EXPECT_EQ(frame.Takes(), 5);
  // Tracking null leaves an identity frame, so points come back as they went in.
  EXPECT_EQ(frame.TransformPoint({1, 2, 3}), glm::vec3(1, 2, 3));
}

}  // namespace
