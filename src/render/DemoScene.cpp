/*
 * Builds a small driving scene in code: a dusk sky, a bending road, props along it, a car and a
 * chase camera. Build sets the global render settings, lays the road, then asks it for poses at
 * which to put the props. PlaceCar uses the same poses to move car and camera together, and can be
 * called again for any later distance. Distances along the road are divided by its length, since
 * GetPose takes a fraction.
 */
#include "render/DemoScene.h"

#include <cmath>

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/spline/Spline.h"

namespace render {

namespace {

engine::MaterialPtr Solid(const std::string& name, glm::vec4 color, glm::vec3 emission = glm::vec3(0.0f)) {
  auto m = std::make_shared<engine::Material>(name, color);
  // Without an emission colour the property is left unset on the material.
  if (emission != glm::vec3(0.0f)) m->SetColor("_EmissionColor", glm::vec4(emission, 1.0f));
  return m;
}

engine::GameObject* AddMesh(const std::string& name, engine::GameObject* parent, engine::MeshPtr mesh,
                            engine::MaterialPtr material) {
  auto* object = engine::GameObject::Create(name, parent);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->materials.push_back(std::move(material));
  return object;
}

// The offset is turned by the pose, so "up" and "sideways" follow the road's bends and slope.
// Position and local rotation are overwritten, so any extra turn must be applied afterwards; scale
// is untouched.
void Place(engine::GameObject* object, const engine::RoadVolume::Pose& pose, glm::vec3 offset) {
  object->transform().SetLocalPosition(pose.position + pose.rotation * offset);
  object->transform().SetLocalRotation(pose.rotation);
}

}  // namespace

// Paints a 256 x 256 road picture, with u across the road and v along it. Both variants use the
// same masks, so the glow map's kerbs and lines fall on exactly the same texels as those of the
// colour map; everything else in the glow map is black.
engine::TexturePtr MakeRoadTexture(bool glowOnly) {
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = 256;
  t->pixels.resize(256 * 256 * 4);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / 256.0f;
      float v = (static_cast<float>(y) + 0.5f) / 256.0f;
      // The road's cross-section puts its kerbs in the outer 6.4% on each side.
      bool edge = u < 0.07f || u > 0.93f;
      // Rescales the part between the kerbs to 0..1, so u = 0.064 becomes 0 and u = 0.936 becomes
      // 1. Kerb texels fall partly outside that range, which is harmless because edge is tested
      // first when the colour is picked.
      float road = (u - 0.064f) / 0.872f;
      // Lines at one third and two thirds make three lanes. Painting only the lower half of v
      // leaves a gap in each repeat, which makes the lines dashed.
      bool divider = (std::abs(road - 1.0f / 3.0f) < 0.016f || std::abs(road - 2.0f / 3.0f) < 0.016f) && v < 0.5f;
      // The left line covers u from about 0.074 to 0.088, just inside the kerb colour that ends at
      // 0.07.
      bool sideLine = std::abs(road - 0.02f) < 0.008f || std::abs(road - 0.98f) < 0.008f;
      // A hash of the texel's position instead of a random number gives the same grain on every
      // build. The unsigned products may wrap, which is well defined. The result is 0 to 16 steps
      // of 1/255, so the brightest channel stays near 0.81.
      unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
      float grain = static_cast<float>((hash >> 7) % 17) / 255.0f;
      glm::vec3 c;
      if (glowOnly)
        c = edge ? glm::vec3(0.55f, 0.12f, 0.5f) : (divider || sideLine) ? glm::vec3(0.35f, 0.95f, 1.0f) : glm::vec3(0);
      else
        c = edge                    ? glm::vec3(0.35f, 0.2f, 0.4f)
            : (divider || sideLine) ? glm::vec3(0.85f, 0.95f, 1.0f)
                                    : glm::vec3(0.62f + grain, 0.64f + grain, 0.75f + grain);
      uint8_t* p = &t->pixels[static_cast<size_t>(y * 256 + x) * 4];
      p[0] = static_cast<uint8_t>(std::min(c.r, 1.0f) * 255);
      p[1] = static_cast<uint8_t>(std::min(c.g, 1.0f) * 255);
      p[2] = static_cast<uint8_t>(std::min(c.b, 1.0f) * 255);
      p[3] = 255;
    }
  }
  return t;
}

DemoScene DemoScene::Build(const DemoSceneOptions& options) {
  DemoScene s;
  using RS = engine::RenderSettings;
  // These settings are global, so they are reset first to keep values from an earlier scene out of
  // this one.
  RS::Reset();
  s.skyTop = glm::vec4(0.05f, 0.04f, 0.17f, 1.0f);
  s.skyHorizon = glm::vec4(0.93f, 0.42f, 0.36f, 1.0f);
  s.skyMaterial = std::make_shared<engine::Material>("DuskSky", s.skyTop);
  s.skyMaterial->SetColor("_TopColor", s.skyTop);
  s.skyMaterial->SetColor("_HorizonColor", s.skyHorizon);
  s.skyMaterial->SetColor("_BottomColor", glm::vec4(0.12f, 0.06f, 0.16f, 1.0f));
  s.skyMaterial->SetColor("_SunColor", glm::vec4(1.0f, 0.62f, 0.3f, 1.0f));
  RS::skybox() = s.skyMaterial;
  RS::fog() = true;
  RS::fogColor() = glm::vec4(0.55f, 0.28f, 0.36f, 1.0f);
  RS::fogStartDistance() = 15.0f;
  RS::fogEndDistance() = 170.0f;
  RS::ambientLight() = glm::vec4(0.34f, 0.28f, 0.46f, 1.0f);
  RS::sunDirection() = glm::vec3(0.25f, -0.22f, -1.0f);
  RS::sunColor() = glm::vec4(1.0f, 0.72f, 0.55f, 1.0f);

  s.root = engine::GameObject::Create("Demo");

  // The road: gentle bends and a rise, sampled every 20 units.
  auto* roadObject = engine::GameObject::Create("Road", s.root);
  auto* spline = roadObject->AddComponent<engine::Spline>();
  std::vector<glm::vec3> points;
  // The division is truncated: a length of 250 gives 13 points, the last at z = 240. At least 3
  // points are made, so even a length of 10 yields a road reaching z = 40.
  const int n = std::max(3, static_cast<int>(options.roadLength / 20.0f) + 1);
  for (int i = 0; i < n; ++i) {
    float z = static_cast<float>(i) * 20.0f;
    // Two sines of different period bend and roll the road, over a steady climb of 0.6 per 40
    // units. At z = 40 the point is about (6.0, 2.0, 40).
    points.emplace_back(9.0f * std::sin(z / 55.0f), 2.5f * std::sin(z / 70.0f) + 0.6f * z / 40.0f, z);
  }
  spline->Add(points);
  s.road = roadObject->AddComponent<engine::RoadVolume>();
  s.road->SetSpline(spline);
  s.road->rowsPerUnit = 1.0f;
  auto* roadRenderer = roadObject->AddComponent<engine::MeshRenderer>();
  // The provider copies this pointer and not s, a local whose address need not outlast Build. The
  // volume sits on the same object as the renderer that calls it.
  engine::RoadVolume* volume = s.road;
  roadRenderer->SetMeshProvider([volume] { return volume->GetMesh(); });
  s.roadMaterial = std::make_shared<engine::Material>("Road", glm::vec4(0.2f, 0.2f, 0.3f, 1.0f));
  s.roadMaterial->SetTexture("_BaseMap", MakeRoadTexture(false));
  s.roadMaterial->SetTexture("_EmissionMap", MakeRoadTexture(true));
  s.roadMaterial->SetColor("_EmissionColor", glm::vec4(1.1f, 1.1f, 1.1f, 1.0f));
  s.roadMaterial->SetFloat("_Smoothness", 0.35f);
  roadRenderer->materials.push_back(s.roadMaterial);

  // Track objects and scenery share a handful of meshes and materials.
  auto box = std::make_shared<engine::Mesh>(engine::MeshShapes::Box({1.0f, 1.0f, 1.0f}));
  auto crate = Solid("Obstacle", {1.0f, 0.45f, 0.1f, 1.0f}, {0.25f, 0.08f, 0.0f});
  auto pillar = Solid("Pillar", {0.25f, 0.2f, 0.42f, 1.0f});
  auto pillarTop = Solid("PillarLight", {0.4f, 0.9f, 1.0f, 1.0f}, {0.5f, 1.3f, 1.6f});
  auto gold = Solid("Coin", {1.0f, 0.84f, 0.0f, 1.0f}, {0.6f, 0.45f, 0.0f});
  auto coin = std::make_shared<engine::Mesh>(engine::MeshShapes::Cylinder(0.35f, 0.1f, 20));
  // Read only after the spline has its points and is attached to the road.
  float length = s.road->Length();
  for (int i = 0; i < 6; ++i) {
    float d = 22.0f + static_cast<float>(i) * 17.0f;
    auto* o = AddMesh("Obstacle" + std::to_string(i), s.root, box, crate);
    // Obstacles stand at 22, 39 and so on to 107, on alternate sides. The lift of 0.4 is half the
    // 0.8 height set below, which rests the box on the road.
    Place(o, s.road->GetPose(d / length, i % 2 == 0 ? -0.4f : 0.4f), {0, 0.4f, 0});
    o->transform().SetLocalScale({0.9f, 0.8f, 0.9f});
  }
  for (int i = 0; i < 12; ++i) {
    float d = 14.0f + static_cast<float>(i) * 4.0f;
    auto* o = AddMesh("Coin" + std::to_string(i), s.root, coin, gold);
    Place(o, s.road->GetPose(d / length, std::sin(static_cast<float>(i) * 0.6f) * 0.5f), {0, 0.6f, 0});
    // Must follow Place, which overwrites the rotation. Multiplying on the right tilts the coin in
    // its own frame, turning its Y axis to point along the road.
    o->transform().SetLocalRotation(o->transform().localRotation() *
                                    glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  }
  for (int i = 0; i < 24; ++i) {
    // Integer division puts two pillars at each distance, one per side: i = 0 and 1 at 8, i = 2
    // and 3 at 26, up to 206 for the last pair.
    float d = 8.0f + static_cast<float>(i / 2) * 18.0f;
    float side = i % 2 == 0 ? -1.0f : 1.0f;
    auto pose = s.road->GetPose(d / length, 0.0f);
    auto* p = AddMesh("Pillar" + std::to_string(i), s.root, box, pillar);
    Place(p, pose, {side * 5.5f, 2.0f, 0});
    p->transform().SetLocalScale({0.7f, 5.0f, 0.7f});
    auto* top = AddMesh("PillarLight" + std::to_string(i), s.root, box, pillarTop);
    // The lamp's centre is 2.65 above the pillar's, which is half of 5 plus half of 0.3, so it
    // sits right on top.
    Place(top, pose, {side * 5.5f, 4.65f, 0});
    top->transform().SetLocalScale({0.9f, 0.3f, 0.9f});
  }
  for (int i = 0; i < options.extraBoxes; ++i) {
    // Spreads the boxes evenly with half a gap at each end: four of them stand at 0.125, 0.375,
    // 0.625 and 0.875. With a count of 0 the loop never runs, so there is no division by zero.
    float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(options.extraBoxes);
    auto* o = AddMesh("Box" + std::to_string(i), s.root, i % 3 == 0 ? coin : box, i % 3 == 0 ? gold : crate);
    // The sideways position cycles through -0.6, -0.3, 0, 0.3 and 0.6.
    Place(o, s.road->GetPose(f, static_cast<float>(i % 5) * 0.3f - 0.6f), {0, 0.5f, 0});
    o->transform().SetLocalScale(glm::vec3(0.5f));
  }

  // A chunky toy car: body, cabin, glowing tail lights.
  s.car = engine::GameObject::Create("Car", s.root);
  auto paint = Solid("CarBody", {0.9f, 0.12f, 0.2f, 1.0f});
  paint->SetFloat("_Smoothness", 0.7f);
  auto* body = AddMesh("Body", s.car, box, paint);
  body->transform().SetLocalPosition({0, 0.35f, 0});
  body->transform().SetLocalScale({1.1f, 0.45f, 1.9f});
  auto* cabin = AddMesh("Cabin", s.car, box, Solid("CarGlass", {0.15f, 0.2f, 0.35f, 1.0f}));
  cabin->transform().SetLocalPosition({0, 0.75f, -0.15f});
  cabin->transform().SetLocalScale({0.85f, 0.38f, 0.95f});
  auto lights = Solid("TailLight", {1.0f, 0.2f, 0.2f, 1.0f}, {2.0f, 0.3f, 0.3f});
  for (float x : {-0.38f, 0.38f}) {
    auto* l = AddMesh("TailLight", s.car, box, lights);
    // The body reaches back to -0.95, so a centre at -0.96 leaves the lamp sticking out a little
    // and not buried in the body.
    l->transform().SetLocalPosition({x, 0.42f, -0.96f});
    l->transform().SetLocalScale({0.25f, 0.1f, 0.05f});
  }

  auto* cameraObject = engine::GameObject::Create("Main Camera", s.root);
  cameraObject->SetTag("MainCamera");
  s.camera = cameraObject->AddComponent<engine::Camera>();
  s.camera->SetFieldOfView(60.0f);
  s.camera->SetFarClipPlane(400.0f);
  // Comes last because it uses the road, the car and the camera.
  s.PlaceCar(6.0f);
  return s;
}

// The camera is not a child of the car, so it has to be placed here on each move. It takes its
// offset and rotation from the same pose, and so leans and turns with the road.
void DemoScene::PlaceCar(float distance) const {
  float length = road->Length();
  auto pose = road->GetPose(distance / length, 0.0f);
  car->transform().SetLocalPosition(pose.position);
  car->transform().SetLocalRotation(pose.rotation);
  // The chase view: behind and above the car, pitched down a little.
  auto& cam = camera->transform();
  cam.SetLocalPosition(pose.position + pose.rotation * glm::vec3(0, 1.35f, -3.8f));
  cam.SetLocalRotation(pose.rotation * engine::Transform::Euler({9.5f, 0, 0}));
}

}  // namespace render
