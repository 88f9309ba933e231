#include "level/TrackTemplates.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/spline/RoadVolume.h"
#include "engine/spline/Spline.h"
#include "level/Bucket.h"
#include "level/Cash.h"
#include "level/ContentShapes.h"
#include "level/Gear.h"
#include "level/Hammer.h"
#include "level/HammerPart.h"
#include "level/Note.h"
#include "level/Obstacle.h"
#include "level/RoadCreator.h"
#include "level/RunEffects.h"
#include "level/SceneEndRoad.h"
#include "level/Spikes.h"
#include "level/Star.h"
#include "level/TerrainType.h"
#include "level/ThemePalette.h"
#include "level/WindMill.h"

namespace tempodash {

namespace {
using engine::GameObject;
using engine::MaterialPtr;
using engine::RoadVolume;
using S = ContentShapes;

void RegisterPiece(const std::string& name, RoadVolume::CrossSection section, MaterialPtr material) {
  engine::Templates::Register(name, [section, material](GameObject& root) {
    auto* creator = root.AddComponent<RoadCreator>();
    GameObject* splineObject = GameObject::Create("Spline", &root);
    creator->spline = splineObject->AddComponent<engine::Spline>();
    auto* volume = root.AddComponent<RoadVolume>();
    volume->SetSpline(creator->spline);
    volume->crossSection = section;
    volume->radius = creator->pieRadius;
    volume->lateralScale = TrackTemplates::kLateralScale;
    volume->arcDegreesPerUnit = TrackTemplates::kPipeDegreesPerUnit;
    creator->cgdata = volume;
    auto* renderer = root.AddComponent<engine::MeshRenderer>();
    renderer->SetMeshProvider([ref = volume->SelfRef<RoadVolume>()] { return ref ? ref->GetMesh() : nullptr; });
    renderer->materials.push_back(material);
  });
}

// A track object: behaviour T on the root, its look on the child "render".
// The touch volume of a track object: narrower than a lane, so a car in its
// own lane never touches the next one.
engine::BoxCollider* Touch(GameObject& root, const glm::vec3& size, const glm::vec3& centre) {
  auto* box = root.AddComponent<engine::BoxCollider>(size);
  box->center = centre;
  box->isTrigger = true;
  return box;
}

template <typename T>
T* TrackObject(GameObject& root) {
  auto* behaviour = root.AddComponent<T>();
  behaviour->objRender = GameObject::Create("render", &root);
  return behaviour;
}

// The same for a look of one shape, drawn by "render" itself: notes come by
// the thousand, so they keep their trees small.
template <typename T>
T* TrackObject(GameObject& root, std::function<engine::MeshPtr()> mesh, MaterialPtr material, const glm::vec3& position,
               const glm::vec3& scale, const glm::vec3& euler = glm::vec3(0.0f)) {
  auto* behaviour = root.AddComponent<T>();
  behaviour->objRender = S::Add(root, "render", std::move(mesh), std::move(material), position, scale, euler);
  return behaviour;
}
}  // namespace

SceneSetting TrackTemplates::Register(int theme) {
  const ThemePalette& look = ThemePalette::Get(theme);
  const std::string prefix = "Theme" + std::to_string(theme) + "/";
  SceneSetting set;

  // Each cross-section has its own surface image, so lanes and edges fall
  // where the mesh puts the driving floor; painted lines light themselves a
  // little (more at night) through the emission map.
  using CS = RoadVolume::CrossSection;
  auto surface = [&look](const std::string& name, CS section, const glm::vec4& tint) {
    auto m = S::Colour(name, tint);
    m->SetTexture("_BaseMap", look.RoadTexture(section));
    m->SetTexture("_EmissionMap", look.RoadTexture(section, true));
    m->SetColor("_EmissionColor", glm::vec4(glm::vec3(look.lineGlow), 1.0f));
    m->SetFloat("_Smoothness", 0.35f);
    // Only the inner faces: the chase camera swings wide on a bend and
    // would otherwise see the outside of a pipe's wall fill the screen.
    if (section != CS::Strip && section != CS::JumpArc) m->SetFloat("_Cull", 2.0f);
    return m;
  };
  std::vector<std::pair<engine::MaterialPtr, CS>> surfaces;
  auto kept = [&surfaces](engine::MaterialPtr m, CS section) {
    surfaces.emplace_back(m, section);
    return m;
  };
  RegisterPiece(set.lineRoadCreator = prefix + "LineRoad", CS::Strip,
                kept(surface("Road", CS::Strip, glm::vec4(1.0f)), CS::Strip));
  RegisterPiece(set.pieRoadCreator = prefix + "PieRoad", CS::TubeArc,
                kept(surface("Pipe", CS::TubeArc, glm::vec4(1.0f)), CS::TubeArc));
  RegisterPiece(set.triRoadCreator = prefix + "TriRoad", CS::TriangleChannel,
                kept(surface("Pipe", CS::TriangleChannel, glm::vec4(1.0f)), CS::TriangleChannel));
  RegisterPiece(set.squareRoadCreator = prefix + "SquareRoad", CS::SquareChannel,
                kept(surface("Pipe", CS::SquareChannel, glm::vec4(1.0f)), CS::SquareChannel));
  RegisterPiece(set.jumpRoadCreator = prefix + "JumpRoad", CS::JumpArc,
                kept(surface("Road", CS::JumpArc, glm::vec4(1.0f)), CS::JumpArc));
  // The surfaces are shared by every piece of the theme: swapping their
  // pictures repaints the whole road. Nothing changes until it is asked for.
  set.highContrastRoad = [surfaces, theme, on = std::make_shared<bool>(false)](bool want) {
    if (*on == want) return;
    *on = want;
    const ThemePalette paint = want ? ThemePalette::Get(theme).HighContrast() : ThemePalette::Get(theme);
    for (const auto& [material, section] : surfaces) {
      material->SetTexture("_BaseMap", paint.RoadTexture(section));
      material->SetTexture("_EmissionMap", paint.RoadTexture(section, true));
      material->SetColor("_EmissionColor", glm::vec4(glm::vec3(paint.lineGlow), 1.0f));
    }
  };

  // Pickups glow in their own colours (notes in the theme's note colour, stars
  // and coins gold) and float a little above the road; obstacles are lit
  // solids in warning red, hazard stripes and metal, so the two never mix up.
  auto glowing = [](const std::string& name, const glm::vec4& glow) {
    auto m = S::Colour(name, glm::vec4(1.0f));
    m->SetColor("_EmissionColor", glow);
    m->SetFloat("_Smoothness", 0.6f);
    return m;
  };
  const glm::vec4 goldColour{1.0f, 0.80f, 0.1f, 1.0f};
  auto note = glowing("Note", look.note * 0.2f);
  auto gold = glowing("Gold", goldColour * 0.22f);
  auto noteLook = S::Later({{S::Ring(), look.note, {0, 0, 0}, glm::vec3(1.0f)},
                            {S::Sphere(), look.noteCore, {0, 0, 0}, {0.62f, 0.62f, 0.36f}},
                            {S::Disc(), look.note, {0, 0, 0.01f}, glm::vec3(0.9f)}});
  engine::Templates::Register(set.notePrefab = prefix + "Note", [note, noteLook](GameObject& root) {
    TrackObject<Note>(root, noteLook, note, {0, 0.62f, 0}, glm::vec3(0.72f));
    Touch(root, TrackTemplates::kPickupSize, TrackTemplates::kPickupCentre);
  });
  auto starLook = S::Later({{S::Star(), goldColour, {0, 0, 0}, {1.0f, 1.0f, 1.6f}},
                            {S::Star(), glm::vec4(1.0f, 0.97f, 0.75f, 1.0f), {0, 0, 0}, {0.55f, 0.55f, 1.9f}}});
  engine::Templates::Register(set.starPrefab = prefix + "Star", [gold, starLook](GameObject& root) {
    TrackObject<Star>(root, starLook, gold, {0, 0.7f, 0}, glm::vec3(1.05f));
    Touch(root, TrackTemplates::kPickupSize, TrackTemplates::kPickupCentre);
  });

  // Obstacles carry their colours in the mesh and draw with a white material.
  auto white = S::Colour("Obstacle", glm::vec4(1.0f));
  white->SetFloat("_Smoothness", 0.45f);
  const glm::vec4 red = look.obstacle, hazard = look.hazard, dark = look.hazardDark;
  const glm::vec4 grey{0.62f, 0.65f, 0.7f, 1.0f}, lamp = glm::vec4(glm::vec3(red) * 1.8f, 1.0f);
  auto metal = S::Colour("Metal", grey);
  // Yellow and black tape, `n` bands along a part's height.
  auto tape = [&](std::vector<S::Part>& parts, int n, const glm::vec3& centre, const glm::vec3& size,
                  const glm::vec3& euler = glm::vec3(0.0f)) {
    for (int i = 0; i < n; ++i) {
      glm::vec3 at = centre + glm::vec3(0, size.y * ((static_cast<float>(i) + 0.5f) / static_cast<float>(n) - 0.5f), 0);
      parts.push_back({S::Box(), i % 2 == 0 ? hazard : dark, at, {size.x, size.y / static_cast<float>(n), size.z}, euler});
    }
  };

  // The bomb: a black ball with red spikes, a glowing red belt and a lit fuse.
  std::vector<S::Part> bombParts{{S::Sphere(), dark, {0, 0.4f, 0}, glm::vec3(0.62f)},
                                 {S::Cylinder(), lamp, {0, 0.4f, 0}, {0.66f, 0.08f, 0.66f}},
                                 {S::Cylinder(), grey, {0, 0.75f, 0}, {0.16f, 0.12f, 0.16f}},
                                 {S::Box(), hazard, {0, 0.86f, 0}, {0.04f, 0.14f, 0.04f}},
                                 {S::Sphere(), glm::vec4(1.6f, 1.3f, 0.4f, 1.0f), {0, 0.95f, 0}, glm::vec3(0.1f)}};
  for (int i = 0; i < 6; ++i) {
    float a = 60.0f * static_cast<float>(i);
    glm::vec3 out{std::cos(glm::radians(a)), 0, std::sin(glm::radians(a))};
    bombParts.push_back({S::Cone(), red, glm::vec3(0, 0.4f, 0) + out * 0.36f, {0.14f, 0.22f, 0.14f}, {0, -a, -90}});
  }
  bombParts.push_back({S::Cone(), red, {0, 0.4f + 0.33f, 0.12f}, {0.12f, 0.18f, 0.12f}, {30, 0, 0}});
  auto bomb = S::Later(bombParts);
  engine::Templates::Register(set.boomPrefab = prefix + "Boom", [bomb, white](GameObject& root) {
    TrackObject<Spikes>(root, bomb, white, glm::vec3(0.0f), glm::vec3(1.0f));
    Touch(root, TrackTemplates::kTouchSize, {0, 0.5f, 0});
  });

  // The barrier: a board in hazard tape on two legs, a warning lamp on top.
  std::vector<S::Part> barrierParts{{S::Box(), grey, {-0.22f, 0.3f, 0.05f}, {0.06f, 0.6f, 0.06f}},
                                    {S::Box(), grey, {0.22f, 0.3f, 0.05f}, {0.06f, 0.6f, 0.06f}},
                                    {S::Box(), dark, {-0.22f, 0.03f, 0.05f}, {0.12f, 0.06f, 0.4f}},
                                    {S::Box(), dark, {0.22f, 0.03f, 0.05f}, {0.12f, 0.06f, 0.4f}},
                                    {S::Box(), red, {0, 0.66f, 0}, {0.64f, 0.5f, 0.1f}},
                                    {S::Cylinder(), dark, {0, 0.95f, 0}, {0.14f, 0.08f, 0.14f}},
                                    {S::Sphere(), lamp, {0, 1.02f, 0}, glm::vec3(0.13f)}};
  for (int i = 0; i < 4; ++i) {
    float x = -0.24f + 0.16f * static_cast<float>(i);
    barrierParts.push_back({S::Box(), hazard, {x, 0.66f, -0.055f}, {0.07f, 0.52f, 0.015f}, {0, 0, 35}});
    barrierParts.push_back({S::Box(), hazard, {x, 0.66f, 0.055f}, {0.07f, 0.52f, 0.015f}, {0, 0, -35}});
  }
  barrierParts.push_back({S::Box(), dark, {0, 0.93f, 0}, {0.66f, 0.05f, 0.12f}});
  barrierParts.push_back({S::Box(), dark, {0, 0.39f, 0}, {0.66f, 0.05f, 0.12f}});
  auto barrier = S::Later(barrierParts);
  engine::Templates::Register(set.obstaclePrefab = prefix + "Obstacle", [barrier, white](GameObject& root) {
    TrackObject<Obstacle>(root, barrier, white, glm::vec3(0.0f), glm::vec3(1.0f));
    Touch(root, TrackTemplates::kTouchSize, {0, 0.5f, 0});
  });

  // The bucket: a red drum with dark hoops and a hazard-striped lid.
  std::vector<S::Part> bucketParts{{S::Cylinder(), red, {0, 0.42f, 0}, {0.52f, 0.84f, 0.52f}},
                                   {S::Cylinder(), dark, {0, 0.2f, 0}, {0.55f, 0.05f, 0.55f}},
                                   {S::Cylinder(), dark, {0, 0.62f, 0}, {0.55f, 0.05f, 0.55f}},
                                   {S::Cylinder(), hazard, {0, 0.86f, 0}, {0.5f, 0.04f, 0.5f}},
                                   {S::Box(), dark, {0, 0.885f, 0}, {0.1f, 0.02f, 0.5f}, {0, 45, 0}},
                                   {S::Box(), dark, {0, 0.885f, 0}, {0.1f, 0.02f, 0.5f}, {0, -45, 0}}};
  tape(bucketParts, 1, {0, 0.42f, -0.255f}, {0.3f, 0.18f, 0.02f});
  bucketParts.push_back({S::Box(), dark, {0, 0.42f, -0.265f}, {0.06f, 0.14f, 0.01f}});
  auto bucket = S::Later(bucketParts);
  engine::Templates::Register(set.bucketPrefab = prefix + "Bucket", [bucket, white](GameObject& root) {
    TrackObject<Bucket>(root, bucket, white, glm::vec3(0.0f), glm::vec3(1.0f));
    Touch(root, TrackTemplates::kTouchSize, {0, 0.5f, 0});
  });

  // The gear: a steel wheel with twelve square teeth, a hazard-striped face and a red hub.
  std::vector<S::Part> gearParts{{S::Cylinder(), grey, {0, 0, 0}, {1.25f, 0.3f, 1.25f}, {90, 0, 0}},
                                 {S::Ring(), hazard, {0, 0, -0.16f}, {1.0f, 1.0f, 0.6f}},
                                 {S::Ring(), hazard, {0, 0, 0.16f}, {1.0f, 1.0f, 0.6f}},
                                 {S::Cylinder(), red, {0, 0, 0}, {0.42f, 0.42f, 0.42f}, {90, 0, 0}},
                                 {S::Cylinder(), dark, {0, 0, 0}, {0.14f, 0.46f, 0.14f}, {90, 0, 0}}};
  for (int i = 0; i < 12; ++i) {
    float a = 30.0f * static_cast<float>(i);
    glm::vec3 out{std::cos(glm::radians(a)), std::sin(glm::radians(a)), 0};
    gearParts.push_back({S::Box(), grey * 0.85f, out * 0.7f, {0.2f, 0.22f, 0.26f}, {0, 0, a}});
  }
  for (int i = 0; i < 4; ++i)
    for (float z : {-0.155f, 0.155f})
      gearParts.push_back({S::Box(), dark, {0, 0, z}, {0.9f, 0.07f, 0.02f}, {0, 0, 45.0f * static_cast<float>(i)}});
  auto gear = S::Later(gearParts);
  engine::Templates::Register(set.gearPrefab = prefix + "Gear", [gear, white](GameObject& root) {
    root.transform().SetLocalPosition({0, 0.8f, 0});  // the builder lifts the gear by its own height
    TrackObject<Gear>(root, gear, white, glm::vec3(0.0f), glm::vec3(1.0f));
    Touch(root, {1.2f, 1.2f, 0.3f}, glm::vec3(0.0f))->SetDynamic(true);  // it slides across the road
  });

  // The hammer: a striped post beside the road, a steel arm and a red mallet
  // head that sweeps across the lanes.
  std::vector<S::Part> postParts{{S::Box(), grey, {-2.2f, 1.5f, 0}, {0.3f, 3.0f, 0.3f}},
                                 {S::Box(), dark, {-2.2f, 0.08f, 0}, {0.8f, 0.16f, 0.8f}},
                                 {S::Cylinder(), dark, {-2.2f, 3.0f, 0}, {0.45f, 0.2f, 0.45f}}};
  tape(postParts, 6, {-2.2f, 1.1f, 0}, {0.32f, 1.2f, 0.32f});
  auto post = S::Later(postParts);
  auto arm = S::Later({{S::Box(), grey, {1.1f, -0.8f, 0}, {2.4f, 0.15f, 0.15f}, {0, 0, -35}},
                       {S::Box(), dark, {1.1f, -0.8f, 0}, {2.2f, 0.17f, 0.05f}, {0, 0, -35}}});
  auto headLook = S::Later({{S::Cylinder(), red, {0, 0, 0}, {0.9f, 0.8f, 0.9f}, {90, 0, 0}},
                            {S::Cylinder(), grey, {0, 0, 0.43f}, {0.96f, 0.14f, 0.96f}, {90, 0, 0}},
                            {S::Cylinder(), grey, {0, 0, -0.43f}, {0.96f, 0.14f, 0.96f}, {90, 0, 0}},
                            {S::Cylinder(), hazard, {0, 0, 0.12f}, {0.92f, 0.1f, 0.92f}, {90, 0, 0}},
                            {S::Cylinder(), dark, {0, 0, 0}, {0.92f, 0.1f, 0.92f}, {90, 0, 0}},
                            {S::Cylinder(), hazard, {0, 0, -0.12f}, {0.92f, 0.1f, 0.92f}, {90, 0, 0}}});
  engine::Templates::Register(set.hammerPrefab = prefix + "Hammer", [post, arm, headLook, white](GameObject& root) {
    auto* o = TrackObject<Hammer>(root, post, white, glm::vec3(0.0f), glm::vec3(1.0f));
    o->roll = S::Add(*o->objRender, "roll", arm, white, {-2.2f, 2.9f, 0});
    GameObject* head = S::Add(*o->roll, "head", headLook, white, {2.2f, -1.6f, 0}, {0.9f, 0.9f, 0.9f});
    head->AddComponent<HammerPart>()->rootHammer = &root;
    Touch(*head, glm::vec3(1.0f), glm::vec3(0.0f))->SetDynamic(true);  // it swings
  });

  // The windmill: a striped tower and four red blades with white tips round a yellow hub.
  std::vector<S::Part> towerParts{{S::Box(), grey, {0, 1.2f, 0.4f}, {0.35f, 2.4f, 0.35f}},
                                  {S::Box(), dark, {0, 0.08f, 0.4f}, {0.8f, 0.16f, 0.8f}}};
  tape(towerParts, 6, {0, 0.75f, 0.4f}, {0.37f, 1.2f, 0.37f});
  auto tower = S::Later(towerParts);
  std::vector<S::Part> bladeParts{{S::Cylinder(), hazard, {0, 0, 0}, {0.4f, 0.25f, 0.4f}, {90, 0, 0}},
                                  {S::Cone(), dark, {0, 0, -0.2f}, {0.22f, 0.2f, 0.22f}, {-90, 0, 0}}};
  for (int i = 0; i < 4; ++i) {
    float a = 90.0f * static_cast<float>(i) + 45.0f;
    glm::vec3 out{std::cos(glm::radians(a)), std::sin(glm::radians(a)), 0};
    bladeParts.push_back({S::Box(), red, out * 0.6f, {0.9f, 0.26f, 0.05f}, {0, 0, a}});
    bladeParts.push_back({S::Box(), glm::vec4(0.95f, 0.95f, 0.95f, 1.0f), out * 1.2f, {0.3f, 0.27f, 0.055f}, {0, 0, a}});
  }
  auto rotor = S::Later(bladeParts);
  engine::Templates::Register(set.windMillPrefab = prefix + "WindMill", [tower, rotor, white](GameObject& root) {
    auto* o = TrackObject<WindMill>(root, tower, white, glm::vec3(0.0f), glm::vec3(1.0f));
    o->roll = S::Add(*o->objRender, "roll", rotor, white, {0, 2.2f, 0});
    Touch(root, {0.6f, 1.6f, 0.6f}, {0, 0.8f, 0});
  });

  // A coin: a gold disc standing up to face the car, its rim a little darker.
  auto coin = S::Later({{S::Cylinder(), goldColour * 0.8f, {0, 0, 0}, {0.5f, 0.08f, 0.5f}},
                        {S::Cylinder(), goldColour, {0, 0, 0}, {0.38f, 0.1f, 0.38f}}});
  engine::Templates::Register(set.cashPrefab = prefix + "Cash", [gold, coin](GameObject& root) {
    auto* o = TrackObject<Cash>(root, coin, gold, {0, 0.55f, 0}, glm::vec3(1.0f), {90, 0, 0});
    o->eff = RunEffects::CoinSparkles(root, "eff", {0, 0.6f, 0});
    Touch(root, TrackTemplates::kTouchSize, {0, 0.5f, 0});
  });

  auto stripe = S::Colour("Hazard", look.hazard);
  engine::Templates::Register(set.jumpBoard = prefix + "JumpBoard", [stripe, metal](GameObject& root) {
    S::Add(root, "ramp", S::Box(), metal, {0, 0, 0}, {3.4f, 0.2f, 3.2f});
    S::Add(root, "arrow", S::Box(), stripe, {0, 0.11f, 0}, {0.6f, 0.02f, 2.4f});
  });
  engine::Templates::Register(set.sceneEndRoad = prefix + "EndRoad", [look](GameObject& root) {
    auto* end = root.AddComponent<SceneEndRoad>();
    auto a = S::Colour("Arch", look.decorA), b = S::Colour("Spark", look.decorB);
    S::Add(root, "pillarL", S::Box(), a, {-2.4f, 2.5f, 0}, {0.5f, 5.0f, 0.5f});
    S::Add(root, "pillarR", S::Box(), a, {2.4f, 2.5f, 0}, {0.5f, 5.0f, 0.5f});
    S::Add(root, "banner", S::Box(), b, {0, 5.2f, 0}, {5.4f, 0.8f, 0.3f});
    // Rockets go up from the tops of the pillars and burst in the theme's colours.
    const std::vector<glm::vec4> colours{look.decorA, look.decorB, look.note, {1.0f, 0.84f, 0.0f, 1.0f}};
    end->fireworkSystem1 = RunEffects::Fireworks(root, "firework1", {-2.4f, 5.2f, 0}, colours, 0.7f, 21);
    end->fireworkSystem2 = RunEffects::Fireworks(root, "firework2", {2.4f, 5.2f, 0}, colours, 0.9f, 22);
  });

  const glm::vec4 A = look.decorA, B = look.decorB, C = look.decorC;
  auto decorMaterial = S::Colour("Decoration", glm::vec4(1.0f));
  // Decorations stand beside the road, on both sides of their control point,
  // drawn as one mesh.
  using Part = std::tuple<engine::MeshPtr, glm::vec4, glm::vec3, glm::vec3>;
  auto decoration = [&](const std::string& name, std::vector<Part> parts) {
    std::vector<S::Part> placed;
    for (float side : {-1.0f, 1.0f})
      for (auto& [mesh, colour, pos, scale] : parts)
        placed.push_back({mesh, colour, {side * (7.0f + pos.x), pos.y, pos.z}, scale});
    auto merged = S::Later(std::move(placed));
    set.sceneDecorations.push_back(prefix + name);
    engine::Templates::Register(prefix + name, [merged, decorMaterial](GameObject& root) {
      auto* renderer = root.AddComponent<engine::MeshRenderer>();
      renderer->SetMeshProvider(merged);
      renderer->materials.push_back(decorMaterial);
    });
  };
  switch (theme) {
    case 0:
    {
      // A dark block of flats with rows of lit windows and a glowing crown.
      std::vector<Part> flats{{S::Box(), C * 0.35f, {0, 9, 0}, {3, 18, 3}}, {S::Box(), B, {0, 18.5f, 0}, {3.2f, 0.4f, 3.2f}}};
      for (int floor = 0; floor < 7; ++floor)
        flats.push_back({S::Box(), A, {0, 2.0f + 2.3f * static_cast<float>(floor), 0}, {3.06f, 0.5f, 3.06f}});
      decoration("Tower", flats);
    }
      decoration("Billboard", {{S::Box(), C, {0, 3, 0}, {0.3f, 6, 0.3f}}, {S::Box(), B, {0, 6.5f, 0}, {4, 2, 0.2f}}});
      decoration("Lamp", {{S::Box(), C, {-1.5f, 2.5f, 0}, {0.2f, 5, 0.2f}}, {S::Disc(), A, {-1.5f, 5.2f, 0}, {0.6f, 0.6f, 0.6f}}});
      break;
    case 1:
      decoration("Cactus", {{S::Cylinder(), A, {0, 2, 0}, {0.8f, 4, 0.8f}}, {S::Cylinder(), A, {0.7f, 2.5f, 0}, {0.5f, 1.6f, 0.5f}}});
      decoration("Rock", {{S::Box(), B, {1, 0.8f, 0}, {3, 1.6f, 2.4f}}, {S::Box(), C, {1.5f, 1.8f, 0}, {1.6f, 0.8f, 1.4f}}});
      decoration("Mesa", {{S::Box(), C, {4, 4, 0}, {6, 8, 6}}, {S::Box(), B, {4, 8.2f, 0}, {6.4f, 0.4f, 6.4f}}});
      break;
    default:
      decoration("Crystal", {{S::Box(), A, {0, 2.5f, 0}, {1, 5, 1}}, {S::Box(), C, {0.9f, 1.5f, 0}, {0.6f, 3, 0.6f}}});
      decoration("Pine", {{S::Cylinder(), B, {0, 1, 0}, {0.4f, 2, 0.4f}}, {S::Cylinder(), B, {0, 3.2f, 0}, {2.2f, 2.8f, 2.2f}}});
      decoration("IceBlock", {{S::Box(), C, {1, 1.2f, 0}, {2.4f, 2.4f, 2.4f}}, {S::Box(), A, {1, 2.5f, 0}, {2.5f, 0.2f, 2.5f}}});
      break;
  }

  set.skyBox = S::Colour("Sky" + look.name, look.skyHorizon);
  set.skyBox->SetTexture("_BaseMap", look.SkyTexture());
  set.skyBox->SetColor("_TopColor", look.skyTop);
  set.skyBox->SetColor("_HorizonColor", look.skyHorizon);
  set.skyBox->SetColor("_BottomColor", glm::vec4(glm::vec3(look.fog) * 0.6f, 1.0f));
  set.skyBox->SetColor("_SunColor", look.sunGlow);
  set.lighting = {look.ambient, look.sunColor, look.sunDirection, true, look.fog, look.fogStart, look.fogEnd};
  // The hit flash: a glow-only pass over the car's body (black, so only its
  // emission shows), at part strength so a quick run of catches does not wash it out.
  set.blnMaterial = S::Colour("HitFlash", glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
  set.blnMaterial->SetBlendMode(engine::Material::BlendMode::Additive);
  set.blnMaterial->SetFloat("_Unlit", 1.0f);
  set.blnMaterial->SetColor("_EmissionColor", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  set.blnColor = look.note;
  return set;
}

}  // namespace tempodash
