// Frames of small scenes drawn offscreen and checked by pixels: background and
// sky, depth between solid and blended surfaces, road meshes, textures, fog,
// and meshes that change.
#include <filesystem>

#include "engine/io/Resources.h"
#include "engine/spline/RoadVolume.h"
#include "engine/spline/Spline.h"
#include "render/DemoScene.h"
#include "tests/render/RenderFixture.h"

namespace tempodash::test {
namespace {

using Blend = engine::Material::BlendMode;

// One camera goes through each background case in turn, and every Capture draws the scene as it
// stands then, so the order matters: the fallback to the plain colour can only be seen before a
// sky material is set.
TEST_F(RenderTest, BackgroundIsTheSkyGradientOrTheCameraColour) {
  auto* camera = MakeCamera({0, 0, 0}, {0, 0, 10});
  glm::vec4 bg(0.2f, 0.4f, 0.6f, 1.0f);
  camera->SetBackgroundColor(bg);
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), bg));

  // Sky clear without a sky material falls back to the background colour.
  camera->SetClearFlags(engine::Camera::ClearFlags::Skybox);
  EXPECT_TRUE(Near(Capture().At(5, 5), bg));

  // The sky is a global render setting rather than part of the scene; the fixture resets those
  // settings before and after each test, so it needs no clearing here.
  auto sky = std::make_shared<engine::Material>("Sky");
  glm::vec4 top(0.05f, 0.05f, 0.3f, 1), horizon(0.9f, 0.5f, 0.3f, 1);
  sky->SetColor("_TopColor", top);
  sky->SetColor("_HorizonColor", horizon);
  engine::RenderSettings::skybox() = sky;
  render::CapturedFrame frame = Capture();
  // A level view: the horizon runs across the middle, the top is part way to the top colour.
  EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), horizon, 6));
  glm::ivec4 high = frame.At(kWidth / 2, 0);
  EXPECT_LT(high.r, frame.At(kWidth / 2, kHeight / 2).r - 40);
  // Blue is 0.3 in both sky colours, about 77 of 255, while red runs from 230 at the horizon to 13
  // at the top. Blue can exceed red only once red has dropped below about 77, which for a linear
  // mix is some 70% of the way up the gradient.
  EXPECT_GT(high.b, high.r) << "the top of the frame leans to the top colour";

  // Looking straight up shows the top colour itself.
  camera->transform().SetRotation(engine::Transform::Euler({-90, 0, 0}));
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), top, 6));
}

// Builds the same pair of boxes in both creation orders, so a renderer that merely painted in
// order would fail one of the two passes.
TEST_F(RenderTest, NearerSolidSurfacesHideFartherOnesWhateverTheOrder) {
  auto* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
  for (bool nearFirst : {true, false}) {
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    if (nearFirst) {
      a = Box("near", {0, 0, 0}, {2, 2, 2}, Flat(red));
      b = Box("far", {0, 0, 5}, {6, 6, 1}, Flat(blue));
    } else {
      b = Box("far", {0, 0, 5}, {6, 6, 1}, Flat(blue));
      a = Box("near", {0, 0, 0}, {2, 2, 2}, Flat(red));
    }
    render::CapturedFrame frame = Capture();
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), red)) << "near drawn first: " << nearFirst;
    // This point lies on the far box's front face (z 4.5) and must be clear of the near box. Seen
    // from z -10, the ray to it is at x 1.37 when it reaches z -1 and 1.67 at z 1, both outside
    // the near box's half width of 1.
    glm::ivec2 side = Project(*camera, {2.2f, 0, 4.5f});
    EXPECT_TRUE(Near(frame.At(side.x, side.y), blue));
    // Both boxes go at once, so that the second pass draws only its own pair.
    engine::GameObject::DestroyImmediate(a);
    engine::GameObject::DestroyImmediate(b);
  }
}

TEST_F(RenderTest, BlendedSurfacesMixOverSolidOnesAndHideBehindThem) {
  MakeCamera({0, 0, -10}, {0, 0, 0});
  Box("wall", {0, 0, 0}, {4, 4, 0.2f}, Flat({1, 0, 0, 1}));
  Box("glass", {0, 0, -2}, {1, 1, 0.1f}, Flat({0, 1, 0, 0.5f}, Blend::Alpha));
  Box("hidden glow", {1.5f, 0, 3}, {1, 1, 0.1f}, Flat({0, 1, 1, 1}, Blend::Additive));
  render::CapturedFrame frame = Capture();
  // Half of the green glass over the red wall: 0.5 * (0, 1, 0) + 0.5 * (1, 0, 0) = (0.5, 0.5, 0).
  EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), {0.5f, 0.5f, 0, 1}, 4));
  // The ray through this wall point goes on to x 1.94 at the front of the glow (z 2.95), inside
  // its span of 1 to 2. Without a depth test the cyan would add to the red and the pixel would
  // turn white.
  glm::ivec2 behind = Project(*engine::Camera::main(), {1.5f, 0, 0});
  EXPECT_TRUE(Near(frame.At(behind.x, behind.y), {1, 0, 0, 1})) << "a glow behind the wall stays hidden";
}

TEST_F(RenderTest, RoadVolumeIsDrawnUnderTheLookPointAndFollowsSplineChanges) {
  auto* roadObject = engine::GameObject::Create("Road");
  auto* spline = roadObject->AddComponent<engine::Spline>();
  spline->Add({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
  auto* volume = roadObject->AddComponent<engine::RoadVolume>();
  volume->SetSpline(spline);
  auto* renderer = roadObject->AddComponent<engine::MeshRenderer>();
  // The renderer is given a function instead of a fixed mesh, so a road rebuilt after a spline
  // edit reaches the screen without another SetMesh. The captured pointer is to a component on the
  // same object as the renderer.
  renderer->SetMeshProvider([volume] { return volume->GetMesh(); });
  glm::vec4 asphalt(0.2f, 0.25f, 0.3f, 1);
  renderer->materials.push_back(Flat(asphalt));
  auto* camera = MakeCamera({0, 1.35f, -3.8f}, {0, 0, 10});
  glm::ivec2 look = Project(*camera, {0, 0, 10});
  EXPECT_TRUE(Near(Capture().At(look.x, look.y), asphalt));

  // Moving the road's points away leaves the background there.
  for (int i = 0; i < spline->ControlPointCount(); ++i)
    spline->ControlPoint(i).SetLocalPosition(spline->ControlPoint(i).localPosition() + glm::vec3(30, 0, 0));
  // The camera has not moved, so the pixel found earlier still stands for the same look point;
  // black here means the old road mesh is no longer drawn.
  EXPECT_TRUE(Near(Capture().At(look.x, look.y), {0, 0, 0, 1}));
}

TEST_F(RenderTest, InsideAPipeTheWallHidesWhatIsOutsideAndNotWhatIsInside) {
  auto* pipe = engine::GameObject::Create("Pipe");
  auto* spline = pipe->AddComponent<engine::Spline>();
  spline->Add({{0, 0, 0}, {0, 0, 40}, {0, 0, 80}});
  auto* volume = pipe->AddComponent<engine::RoadVolume>();
  volume->SetSpline(spline);
  volume->crossSection = engine::RoadVolume::CrossSection::TubeArc;
  // The full circle is drawn so that the wall has no gap at the side through which the outside box
  // could show.
  volume->drawnArcDegrees = 360.0f;
  auto* renderer = pipe->AddComponent<engine::MeshRenderer>();
  renderer->SetMeshProvider([volume] { return volume->GetMesh(); });
  glm::vec4 wall(0.3f, 0.3f, 0.5f, 1);
  renderer->materials.push_back(Flat(wall));
  // Riding on the tube's floor, looking along it.
  auto floor = volume->GetPose(0.05f, 0.0f);
  auto* camera = MakeCamera(floor.position + glm::vec3(0, 1.35f, 0), floor.position + glm::vec3(0, 1.0f, 20));
  auto* inside = Box("inside", {0, -2.5f, 20}, {1, 1, 1}, Flat({1, 0, 0, 1}));
  auto* outside = Box("outside", {7, -1, 20}, {1, 1, 1}, Flat({0, 1, 0, 1}));
  render::CapturedFrame frame = Capture();
  glm::ivec2 a = Project(*camera, inside->transform().position());
  glm::ivec2 b = Project(*camera, outside->transform().position());
  // Checked before the pixels are read: a box out of view would give coordinates beyond the frame,
  // and the wall check would prove nothing.
  ASSERT_TRUE(b.x >= 0 && b.x < kWidth && b.y >= 0 && b.y < kHeight) << "the outside box lies within the view";
  EXPECT_TRUE(Near(frame.At(a.x, a.y), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(frame.At(b.x, b.y), wall)) << "the tube wall covers the box beyond it";
}

// The mesh keeps its address while its contents change, so the renderer cannot notice the edit
// from the pointer. The first Capture has to come before the edit, so that there is an earlier
// upload to replace.
TEST_F(RenderTest, MeshesEditedInPlaceAreUploadedAgain) {
  auto mesh = std::make_shared<engine::Mesh>(engine::MeshShapes::Box({2, 2, 2}));
  auto* o = engine::GameObject::Create("box");
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->SetMesh(mesh);
  r->materials.push_back(Flat({1, 1, 1, 1}));
  MakeCamera({0, 0, -10}, {0, 0, 0});
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), {1, 1, 1, 1}));
  for (auto& c : mesh->colors) c = {0, 1, 0, 1};
  // Code that edits a mesh in place must raise its revision as well; that marks the contents as
  // changed. The material is white, so the new vertex colours show unaltered.
  ++mesh->revision;
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), {0, 1, 0, 1}));
}

TEST_F(RenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  MakeCamera({0, 0, -10}, {0, 0, 0});
  auto* box = Box("box", {0, 0, 0}, {2, 2, 2}, Flat({1, 1, 0, 1}));
  box->SetActive(false);
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), {0, 0, 0, 1}));
  box->SetActive(true);
  box->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), {0, 0, 0, 1}));
  box->GetComponent<engine::MeshRenderer>()->SetEnabled(true);
  // The box showing again in the same place proves that the two black readings came from the
  // switches and not from a box out of view.
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), {1, 1, 0, 1}));
}

TEST_F(RenderTest, BaseMapTexturesFromCodeAndFromFiles) {
  MakeCamera({0, 0, -10}, {0, 0, 0});
  // Left half green, right half blue, as the image is authored.
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 2;
  texture->height = 1;
  // Four bytes per pixel, in the order red, green, blue, alpha.
  texture->pixels = {0, 255, 0, 255, 0, 0, 255, 255};
  auto material = Flat({1, 1, 1, 1});
  material->SetTexture("_BaseMap", texture);
  Box("quad", {0, 0, 0}, {4, 4, 0.01f}, material);
  render::CapturedFrame frame = Capture();
  // The face is 4 wide, so x -1 and 1 lie a quarter and three quarters of the way across it. Those
  // are the centres of the two texels, where smoothing between neighbours mixes in least of the
  // other colour.
  glm::ivec2 left = Project(*engine::Camera::main(), {-1.0f, 0, -0.01f});
  glm::ivec2 right = Project(*engine::Camera::main(), {1.0f, 0, -0.01f});
  glm::ivec4 a = frame.At(left.x, left.y), b = frame.At(right.x, right.y);
  // Either left-right order passes, because this checks that both texels are shown and not which
  // way round the box face maps them.
  EXPECT_TRUE((a.g > 200 && b.b > 200) || (a.b > 200 && b.g > 200))
      << "both halves of the texture show: " << a.g << "," << a.b << " / " << b.g << "," << b.b;

  // The same picture as a PNG file, by path.
  TempDir dir;
  render::CapturedFrame png{1, 1, {255, 0, 255, 255}};
  std::string error;
  // An assertion that stops the test, since the check that follows needs the file on disk.
  ASSERT_TRUE(png.SavePng(dir.path() / "magenta.png", &error)) << error;
  auto fromFile = std::make_shared<engine::Texture>();
  fromFile->path = (dir.path() / "magenta.png").string();
  material->SetTexture("_BaseMap", fromFile);
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), {1, 0, 1, 1}));

  // A built-in resource by its path without extension.
  engine::Resources::AddMemory("Textures/test_cyan", render::CapturedFrame{1, 1, {0, 255, 255, 255}}.EncodePng());
  auto fromResource = std::make_shared<engine::Texture>();
  fromResource->path = "Textures/test_cyan";
  material->SetTexture("_BaseMap", fromResource);
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), {0, 1, 1, 1}));
  // In-memory resources are shared by the whole process, so they are removed here to keep them
  // from later tests.
  engine::Resources::ClearMemory();

  // A path that cannot be loaded draws white and says so once.
  LogCapture log;
  auto missing = std::make_shared<engine::Texture>();
  missing->path = (dir.path() / "missing.png").string();
  material->SetTexture("_BaseMap", missing);
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), {1, 1, 1, 1}));
  // A second frame with the same missing texture: if the failure were not remembered, this would
  // log the warning again and the count below would be 2.
  Capture();
  int warnings = 0;
  for (const auto& line : log.lines()) warnings += line.find("missing.png") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, FogFadesDistantSurfacesAndEmissionGlows) {
  MakeCamera({0, 0, -10}, {0, 0, 0});
  // Not made with Flat, whose materials take no fog.
  auto lit = std::make_shared<engine::Material>("Lit", glm::vec4(1, 1, 1, 1));
  Box("far", {0, 0, 300}, {200, 200, 1}, lit);
  engine::RenderSettings::fog() = true;
  engine::RenderSettings::fogColor() = {0.4f, 0.2f, 0.3f, 1};
  engine::RenderSettings::fogStartDistance() = 10;
  engine::RenderSettings::fogEndDistance() = 100;
  // The box's front is 309.5 from the camera, well past the fog's end at 100, so nothing of its
  // own white is left.
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), engine::RenderSettings::fogColor()));

  // A dark surface with an emission colour shows the glow on top of its shading.
  auto glow = std::make_shared<engine::Material>("Glow", glm::vec4(0, 0, 0, 1));
  glow->SetColor("_EmissionColor", {0, 0.8f, 0, 1});
  // Its front face is 9 from the camera, short of the fog's start at 10, so fog leaves the colour
  // alone. The base colour is black, which leaves the emission as the light seen.
  Box("near", {0, 0, 0}, {2, 2, 2}, glow);
  EXPECT_TRUE(Near(Capture().At(kWidth / 2, kHeight / 2), {0, 0.8f, 0, 1}, 4));
}

TEST_F(RenderTest, BloomSpreadsOnlyBrightLight) {
  auto* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  Box("lamp", {0, 0, 0}, {1, 1, 0.1f}, Flat({1, 1, 1, 1}));
  Box("dim", {3, 0, 0}, {1, 1, 0.1f}, Flat({0.5f, 0.5f, 0.5f, 1}));
  glm::ivec2 lampEdge = Project(*camera, {0.5f, 0, 0});
  glm::ivec2 dimEdge = Project(*camera, {3.5f, 0, 0});
  // Sample points 4 pixels to the right of each box, on the empty background. The dim box stands 3
  // units to the side so that the lamp's own glow does not reach its sample point.
  glm::ivec2 nearLamp{lampEdge.x + 4, lampEdge.y}, nearDim{dimEdge.x + 4, dimEdge.y};
  render::CapturedFrame plain = Capture();
  // Black before bloom is turned on shows that the point is off the lamp, so light found there
  // afterwards comes from the bloom.
  EXPECT_TRUE(Near(plain.At(nearLamp.x, nearLamp.y), {0, 0, 0, 1}));
  offscreen->renderer().SetBloomStrength(1.0f);
  render::CapturedFrame glowing = Capture();
  EXPECT_GT(glowing.At(nearLamp.x, nearLamp.y).r, 20) << "light bleeds around the bright lamp";
  EXPECT_TRUE(Near(glowing.At(nearDim.x, nearDim.y), {0, 0, 0, 1}, 2)) << "but not around a dim surface";
  EXPECT_TRUE(Near(glowing.At(kWidth / 2, kHeight / 2), {1, 1, 1, 1}));
}

TEST_F(RenderTest, DemoSceneShowsSkyAboveAndRoadUnderTheLookPoint) {
  // The scene brings its own camera, so MakeCamera is not called.
  render::DemoScene scene = render::DemoScene::Build();
  render::CapturedFrame frame = Capture();
  // Top of the frame: the dusk sky (dark blue above, warm at the horizon: blue dominates near the top).
  glm::ivec4 top = frame.At(kWidth / 2, 0);
  EXPECT_GT(top.r + top.g + top.b, 30) << "the sky is drawn";
  // Ahead of the car, on the road between the lanes.
  auto pose = scene.road->GetPose(12.0f / scene.road->Length(), -0.5f);
  // The pose is taken 12 units along the road, given as a fraction of its length, and its position
  // is then turned into a pixel through the scene's camera.
  glm::ivec2 p = Project(*scene.camera, pose.position);
  glm::ivec4 road = frame.At(p.x, p.y);
  EXPECT_GT(road.b, road.r) << "the road is dark blue, not the warm haze";
  EXPECT_LT(road.r + road.g + road.b, 300);
  // The count is read after Capture because it comes from drawing a frame; more than 10 calls
  // shows that the scene holds more than a sky and a road.
  EXPECT_GT(offscreen->renderer().stats().drawCalls, 10);
}

}  // namespace
}  // namespace tempodash::test
