#include "level/TrackTemplates.h"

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
T* TrackObject(GameObject& root, engine::MeshPtr mesh, MaterialPtr material, const glm::vec3& position,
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

  auto road = S::Colour("Road", look.road);
  road->SetTexture("_BaseMap", look.RoadTexture());
  auto pipe = S::Colour("Pipe", look.pipe);
  pipe->SetTexture("_BaseMap", look.RoadTexture());
  RegisterPiece(set.lineRoadCreator = prefix + "LineRoad", RoadVolume::CrossSection::Strip, road);
  RegisterPiece(set.pieRoadCreator = prefix + "PieRoad", RoadVolume::CrossSection::TubeArc, pipe);
  RegisterPiece(set.triRoadCreator = prefix + "TriRoad", RoadVolume::CrossSection::TriangleChannel, pipe);
  RegisterPiece(set.squareRoadCreator = prefix + "SquareRoad", RoadVolume::CrossSection::SquareChannel, pipe);
  RegisterPiece(set.jumpRoadCreator = prefix + "JumpRoad", RoadVolume::CrossSection::JumpArc, road);

  auto note = S::Colour("Note", look.note);
  auto gold = S::Colour("Gold", {1.0f, 215 / 255.0f, 0.0f, 1.0f});
  auto danger = S::Colour("Danger", look.obstacle);
  auto stripe = S::Colour("Hazard", look.hazard);
  auto metal = S::Colour("Metal", {0.55f, 0.58f, 0.62f, 1.0f});

  engine::Templates::Register(set.notePrefab = prefix + "Note", [note](GameObject& root) {
    TrackObject<Note>(root, S::Disc(), note, {0, 0.5f, 0}, glm::vec3(0.8f));
    Touch(root, TrackTemplates::kPickupSize, TrackTemplates::kPickupCentre);
  });
  engine::Templates::Register(set.starPrefab = prefix + "Star", [gold](GameObject& root) {
    TrackObject<Star>(root, S::Star(), gold, {0, 0.6f, 0}, glm::vec3(1.0f));
    Touch(root, TrackTemplates::kPickupSize, TrackTemplates::kPickupCentre);
  });
  // Obstacles carry their colours in the mesh and draw with a white material.
  auto white = S::Colour("Obstacle", glm::vec4(1.0f));
  const glm::vec4 red = look.obstacle, hazard = look.hazard, grey = metal->color();
  auto bomb = S::Merge({{S::Cylinder(), red, {0, 0.35f, 0}, {0.7f, 0.7f, 0.7f}},
                        {S::Box(), hazard, {0, 0.8f, 0}, {0.08f, 0.25f, 0.08f}}});
  engine::Templates::Register(set.boomPrefab = prefix + "Boom", [bomb, white](GameObject& root) {
    TrackObject<Spikes>(root, bomb, white, glm::vec3(0.0f), glm::vec3(1.0f));
    Touch(root, TrackTemplates::kTouchSize, {0, 0.5f, 0});
  });
  std::vector<S::Part> barrierParts{{S::Box(), red, {0, 0.45f, 0}, {0.55f, 0.9f, 0.3f}}};
  for (int i = 0; i < 3; ++i)
    barrierParts.push_back({S::Box(), hazard, {0, 0.2f + 0.25f * i, -0.16f}, {0.56f, 0.1f, 0.02f}, {0, 0, 30}});
  auto barrier = S::Merge(barrierParts);
  engine::Templates::Register(set.obstaclePrefab = prefix + "Obstacle", [barrier, white](GameObject& root) {
    TrackObject<Obstacle>(root, barrier, white, glm::vec3(0.0f), glm::vec3(1.0f));
    Touch(root, TrackTemplates::kTouchSize, {0, 0.5f, 0});
  });
  auto bucket = S::Merge({{S::Cylinder(), red, {0, 0.4f, 0}, {0.5f, 0.8f, 0.5f}},
                          {S::Cylinder(), hazard, {0, 0.55f, 0}, {0.52f, 0.12f, 0.52f}}});
  engine::Templates::Register(set.bucketPrefab = prefix + "Bucket", [bucket, white](GameObject& root) {
    TrackObject<Bucket>(root, bucket, white, glm::vec3(0.0f), glm::vec3(1.0f));
    Touch(root, TrackTemplates::kTouchSize, {0, 0.5f, 0});
  });
  std::vector<S::Part> gearParts{{S::Cylinder(), grey, {0, 0, 0}, {1.4f, 0.3f, 1.4f}, {90, 0, 0}}};
  for (int i = 0; i < 8; ++i) gearParts.push_back({S::Box(), hazard, {0, 0, 0}, {0.25f, 1.8f, 0.28f}, {0, 0, 22.5f * i}});
  auto gear = S::Merge(gearParts);
  engine::Templates::Register(set.gearPrefab = prefix + "Gear", [gear, white](GameObject& root) {
    root.transform().SetLocalPosition({0, 0.8f, 0});  // the builder lifts the gear by its own height
    TrackObject<Gear>(root, gear, white, glm::vec3(0.0f), glm::vec3(1.0f));
    Touch(root, {1.2f, 1.2f, 0.3f}, glm::vec3(0.0f))->SetDynamic(true);  // it slides across the road
  });
  auto post = S::Merge({{S::Box(), grey, {-2.2f, 1.5f, 0}, {0.3f, 3.0f, 0.3f}}});
  auto arm = S::Merge({{S::Box(), grey, {1.1f, -0.8f, 0}, {2.4f, 0.15f, 0.15f}, {0, 0, -35}}});
  engine::Templates::Register(set.hammerPrefab = prefix + "Hammer", [post, arm, white, danger](GameObject& root) {
    auto* o = TrackObject<Hammer>(root, post, white, glm::vec3(0.0f), glm::vec3(1.0f));
    o->roll = S::Add(*o->objRender, "roll", arm, white, {-2.2f, 2.9f, 0});
    GameObject* head = S::Add(*o->roll, "head", S::Box(), danger, {2.2f, -1.6f, 0}, {0.9f, 0.9f, 0.9f});
    head->AddComponent<HammerPart>()->rootHammer = &root;
    Touch(*head, glm::vec3(1.0f), glm::vec3(0.0f))->SetDynamic(true);  // it swings
  });
  auto tower = S::Merge({{S::Box(), grey, {0, 1.2f, 0.4f}, {0.35f, 2.4f, 0.35f}}});
  std::vector<S::Part> bladeParts;
  for (int i = 0; i < 4; ++i) bladeParts.push_back({S::Box(), red, {0, 0, 0}, {0.25f, 2.0f, 0.05f}, {0, 0, 90.0f * i + 45.0f}});
  auto rotor = S::Merge(bladeParts);
  engine::Templates::Register(set.windMillPrefab = prefix + "WindMill", [tower, rotor, white](GameObject& root) {
    auto* o = TrackObject<WindMill>(root, tower, white, glm::vec3(0.0f), glm::vec3(1.0f));
    o->roll = S::Add(*o->objRender, "roll", rotor, white, {0, 2.2f, 0});
    Touch(root, {0.6f, 1.6f, 0.6f}, {0, 0.8f, 0});
  });
  engine::Templates::Register(set.cashPrefab = prefix + "Cash", [gold](GameObject& root) {
    auto* o = TrackObject<Cash>(root, S::Cylinder(), gold, {0, 0.5f, 0}, {0.5f, 0.08f, 0.5f}, {90, 0, 0});
    o->eff = RunEffects::CoinSparkles(root, "eff", {0, 0.6f, 0});
    Touch(root, TrackTemplates::kTouchSize, {0, 0.5f, 0});
  });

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
    engine::MeshPtr merged = S::Merge(placed);
    set.sceneDecorations.push_back(prefix + name);
    engine::Templates::Register(prefix + name, [merged, decorMaterial](GameObject& root) {
      auto* renderer = root.AddComponent<engine::MeshRenderer>();
      renderer->SetMesh(merged);
      renderer->materials.push_back(decorMaterial);
    });
  };
  switch (theme) {
    case 0:
      decoration("Tower", {{S::Box(), A, {0, 9, 0}, {3, 18, 3}}, {S::Box(), B, {0, 18.5f, 0}, {3.2f, 0.4f, 3.2f}}});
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
  set.skyBox->SetColor("_BottomColor", look.road);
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
