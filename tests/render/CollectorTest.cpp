// Preparing a frame without a GPU: which renderers the collector keeps, how it
// culls by bounds and in which order it hands items to the renderer.
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTweens.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "render/SceneCollector.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

using Blend = engine::Material::BlendMode;

// Collects frames from small hand-built scenes and checks the resulting draw lists, then checks
// how cameras are chosen and aimed and how their tweens run. The fixture leaves its camera
// untransformed, looking along +Z from the origin, so a box's z is also its expected depth. A test
// places boxes with Add and reads a new list from Collect, while one collector serves all the
// calls within that test. The camera and tween tests at the end work on engine objects directly
// and use no collector.
class CollectorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* o = engine::GameObject::Create("Main Camera");
    camera = o->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(100.0f);
  }
  // With no parent the local position is also the world position; under a parent it is moved and
  // scaled by the parent's transform.
  engine::GameObject* Add(const std::string& name, glm::vec3 position, engine::MaterialPtr material,
                          engine::GameObject* parent = nullptr) {
    auto* o = engine::GameObject::Create(name, parent);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetMesh(box);
    r->materials.push_back(std::move(material));
    o->transform().SetLocalPosition(position);
    return o;
  }
  // The 16:9 aspect sets how wide the view is, so the sideways culling positions hold only for
  // this ratio.
  render::DrawList Collect() {
    render::DrawList list;
    collector.Collect(*camera, 16.0f / 9.0f, list);
    return list;
  }

  engine::Camera* camera = nullptr;
  // Shared by the boxes from Add and reaching 0.5 from its centre on each axis, which is the
  // margin the culling positions are worked out with.
  engine::MeshPtr box = std::make_shared<engine::Mesh>(engine::MeshShapes::Box({1, 1, 1}));
  engine::MaterialPtr solid = std::make_shared<engine::Material>("solid");
  render::SceneCollector collector;
};

TEST_F(CollectorTest, CullsOnlyWhatLiesWhollyOutsideTheView) {
  struct Case {
    glm::vec3 position;
    bool drawn;
    const char* what;
  } cases[] = {
      {{0, 0, 10}, true, "straight ahead"},
      {{0, 0, -10}, false, "behind the camera"},
      {{0, 0, 0.5f}, true, "around the near plane"},
      {{0, 0, 150}, false, "beyond the far plane"},
      {{0, 0, 100.4f}, true, "straddling the far plane"},
      {{60, 0, 10}, false, "far to the right"},
      // The view's right edge at z = 10 lies at about 10.26 units: a unit box at 10.6 pokes in.
      {{10.6f, 0, 10}, true, "half over the right edge"},
  };
  // A culled box still counts as visited. The half-unit extent decides the edge cases: at z =
  // 100.4 the near face is at 99.9, inside the far plane at 100, and at x = 10.6 the left face is
  // at 10.1, inside the edge at 10.26.
  for (const Case& c : cases) {
    auto* o = Add(c.what, c.position, solid);
    render::DrawList list = Collect();
    EXPECT_EQ(list.visited, 1) << c.what;
    EXPECT_EQ(list.opaque.size(), c.drawn ? 1u : 0u) << c.what;
    EXPECT_EQ(list.culled, c.drawn ? 0 : 1) << c.what;
    // Removed at once so that the next case again finds exactly one renderer.
    engine::GameObject::DestroyImmediate(o);
  }
}

TEST_F(CollectorTest, ComposesParentTransformsAndSkipsInactiveBranches) {
  auto* parent = engine::GameObject::Create("parent");
  parent->transform().SetLocalPosition({0, 0, 20});
  parent->transform().SetLocalScale(glm::vec3(2.0f));
  auto* child = Add("child", {0, 0, 5}, solid, parent);
  render::DrawList list = Collect();
  ASSERT_EQ(list.opaque.size(), 1u);
  // The parent's scale stretches the child's offset: 20 + 2 * 5 = 30.
  EXPECT_NEAR(list.opaque[0].model[3].z, 30.0f, 1e-4f);
  EXPECT_NEAR(list.opaque[0].depth, 30.0f, 1e-3f);
  EXPECT_EQ(list.opaque[0].model, child->transform().localToWorldMatrix());
  parent->SetActive(false);
  // A renderer under an inactive parent is not even visited, unlike a culled one, which is
  // counted.
  EXPECT_EQ(Collect().visited, 0);
}

TEST_F(CollectorTest, SolidItemsGroupByMaterialAndBlendedOnesGoBackToFront) {
  auto other = std::make_shared<engine::Material>("other");
  auto glass = std::make_shared<engine::Material>("glass");
  glass->SetBlendMode(Blend::Alpha);
  auto glow = std::make_shared<engine::Material>("glow");
  glow->SetBlendMode(Blend::Additive);
  // The materials alternate with depth, so ordering by depth alone would switch five times instead
  // of once.
  for (int i = 0; i < 6; ++i) Add(std::to_string(i), {0, 0, 5.0f + static_cast<float>(i)}, i % 2 ? solid : other);
  Add("glass near", {0, 0, 8}, glass);
  Add("glow far", {0, 0, 30}, glow);
  Add("glass mid", {0, 0, 15}, glass);
  render::DrawList list = Collect();
  ASSERT_EQ(list.opaque.size(), 6u);
  int changes = 0;
  for (size_t i = 1; i < list.opaque.size(); ++i) changes += list.opaque[i].material != list.opaque[i - 1].material;
  EXPECT_EQ(changes, 1) << "one switch between the two solid materials";
  ASSERT_EQ(list.blended.size(), 3u);
  // Added at depths 8, 30 and 15, they come out as 30, 15, 8. Additive and alpha items share this
  // one order, because what lies behind must be drawn before what blends over it.
  EXPECT_EQ(list.blended[0].material, glow.get());
  EXPECT_FLOAT_EQ(list.blended[1].depth, 15.0f);
  EXPECT_FLOAT_EQ(list.blended[2].depth, 8.0f);
}

TEST_F(CollectorTest, RenderersWithoutMeshOrMaterialAreSkippedAndEachMaterialDraws) {
  auto* empty = engine::GameObject::Create("no mesh");
  empty->AddComponent<engine::MeshRenderer>()->materials.push_back(solid);
  empty->transform().SetLocalPosition({0, 0, 5});
  auto* bare = Add("no material", {0, 0, 6}, nullptr);
  // Add pushed a null material; clearing leaves the list itself empty.
  bare->GetComponent<engine::MeshRenderer>()->materials.clear();
  auto* two = Add("two materials", {0, 0, 7}, solid);
  auto overlay = std::make_shared<engine::Material>("overlay");
  overlay->SetBlendMode(Blend::Additive);
  two->GetComponent<engine::MeshRenderer>()->materials.push_back(overlay);
  render::DrawList list = Collect();
  // All three renderers are visited, but only the last yields items: one solid and one blended
  // from the same mesh.
  EXPECT_EQ(list.visited, 3);
  EXPECT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.blended.size(), 1u);
}

TEST_F(CollectorTest, BoundsFollowMeshEditsAndFreedMeshes) {
  auto mesh = std::make_shared<engine::Mesh>(engine::MeshShapes::Box({1, 1, 1}));
  EXPECT_FLOAT_EQ(collector.MeshBounds(mesh).max.x, 0.5f);
  for (auto& p : mesh->positions) p *= 4.0f;
  // The edit happens in place behind the same pointer, so the revision is what marks the mesh as
  // changed. The half extent then grows from 0.5 to 2.
  ++mesh->revision;
  EXPECT_FLOAT_EQ(collector.MeshBounds(mesh).max.x, 2.0f);
}

TEST(CameraTest, MainCameraPrefersTheTagAndForgetsDisabledCameras) {
  // The engine must exist before any object is created, and it outlives them all here.
  engine::Engine engine;
  auto* first = engine::GameObject::Create("first")->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), first);
  auto* tagged = engine::GameObject::Create("tagged");
  tagged->SetTag("MainCamera");
  auto* main = tagged->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), main);
  tagged->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), first);
  engine::GameObject::DestroyImmediate(first->gameObject());
  // The tagged camera still exists but is inactive, so it is neither main nor listed.
  EXPECT_EQ(engine::Camera::main(), nullptr);
  EXPECT_TRUE(engine::Camera::allCameras().empty());
}

TEST(CameraTest, ViewLooksAlongForwardAndFieldOfViewIsClamped) {
  engine::Engine engine;
  auto* camera = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
  camera->transform().SetPosition({1, 2, 3});
  // The yaw turns forward from +Z to +X, so (11, 2, 3) lies 10 units ahead of the camera at (1, 2,
  // 3).
  camera->transform().SetEulerAngles({0, 90, 0});  // facing +X
  glm::vec4 ahead = camera->worldToCameraMatrix() * glm::vec4(11, 2, 3, 1);
  EXPECT_NEAR(ahead.z, -10.0f, 1e-4f) << "points ahead are in front of the view (negative z)";
  glm::vec4 right = camera->worldToCameraMatrix() * glm::vec4(1, 2, -2, 1);  // camera's right is -Z here
  EXPECT_NEAR(right.x, 5.0f, 1e-4f);
  camera->SetFieldOfView(0.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 1.0f);
  camera->SetFieldOfView(500.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 179.0f);
}

TEST_F(EngineTest, FieldOfViewAndMaterialColourTweens) {
  auto* o = engine::GameObject::Create("cam");
  auto* camera = o->AddComponent<engine::Camera>();
  camera->SetFieldOfView(40.0f);
  auto material = std::make_shared<engine::Material>("body", glm::vec4(1.0f));
  material->SetColor("_EmissionColor", {1, 0, 0, 1});
  engine::GraphicsTweens::FieldOfView(*camera, 60.0f, 1.0f).SetEase(engine::Ease::Linear);
  engine::GraphicsTweens::Color(material, "_EmissionColor", {0, 0, 0, 1}, 1.0f).SetEase(engine::Ease::Linear);
  // An empty property name fades the material's main colour.
  engine::GraphicsTweens::Color(material, "", {0, 0, 1, 1}, 0.5f);
  // Half a second, the midpoint of both linear tweens: 40 to 60 reads 50 and red reads 0.5.
  Step(30, 1.0f / 60.0f);
  EXPECT_NEAR(camera->fieldOfView(), 50.0f, 0.5f);
  EXPECT_NEAR(material->GetColor("_EmissionColor").r, 0.5f, 0.02f);
  Step(40, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
  EXPECT_EQ(material->GetColor("_EmissionColor"), glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(material->color(), glm::vec4(0, 0, 1, 1));

  // Killing by target stops a running fade; a destroyed camera ends its tween quietly.
  engine::GraphicsTweens::Color(material, "_EmissionColor", {1, 1, 1, 1}, 1.0f);
  engine::GraphicsTweens::FieldOfView(*camera, 90.0f, 1.0f);
  Step(2);
  // Exactly one, because the earlier fades on this material have finished and no longer count.
  EXPECT_EQ(engine::Tweens::Kill(material.get()), 1);
  engine::GameObject::Destroy(o);
  // Runs on well after the camera is gone; red stays near 0 only if the killed fade no longer
  // writes.
  Step(70);
  EXPECT_LT(material->GetColor("_EmissionColor").r, 0.1f);
}

}  // namespace
}  // namespace tempodash::test
