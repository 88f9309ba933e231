#include "level/TrackTemplates.h"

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
#include "level/ThemeDecor.h"
#include "level/ThemePalette.h"
#include "level/TrackModels.h"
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

// Each cross-section has its own surface image, so lanes and edges fall where
// the mesh puts the driving floor; painted lines light themselves a little
// (more at night) through the emission map.
void RegisterRoad(SceneSetting& set, int theme, const ThemePalette& look, const std::string& prefix) {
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
  struct Piece {
    std::string SceneSetting::*name;
    const char* kind;
    const char* surface;
    CS section;
  };
  static const Piece kPieces[] = {{&SceneSetting::lineRoadCreator, "LineRoad", "Road", CS::Strip},
                                  {&SceneSetting::pieRoadCreator, "PieRoad", "Pipe", CS::TubeArc},
                                  {&SceneSetting::triRoadCreator, "TriRoad", "Pipe", CS::TriangleChannel},
                                  {&SceneSetting::squareRoadCreator, "SquareRoad", "Pipe", CS::SquareChannel},
                                  {&SceneSetting::jumpRoadCreator, "JumpRoad", "Road", CS::JumpArc}};
  std::vector<std::pair<engine::MaterialPtr, CS>> surfaces;
  for (const Piece& piece : kPieces) {
    auto material = surface(piece.surface, piece.section, glm::vec4(1.0f));
    surfaces.emplace_back(material, piece.section);
    RegisterPiece(set.*piece.name = prefix + piece.kind, piece.section, material);
  }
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
}

// Pickups glow in their own colours (notes in the theme's note colour, stars
// and coins gold) and float a little above the road; obstacles are lit solids
// in warning red, hazard stripes and metal, so the two never mix up.
struct TrackMaterials {
  MaterialPtr note, gold, white, metal;

  static TrackMaterials Of(const ThemePalette& look) {
    auto glowing = [](const std::string& name, const glm::vec4& glow) {
      auto m = S::Colour(name, glm::vec4(1.0f));
      m->SetColor("_EmissionColor", glow);
      m->SetFloat("_Smoothness", 0.6f);
      return m;
    };
    TrackMaterials m;
    m.note = glowing("Note", look.note * 0.2f);
    m.gold = glowing("Gold", TrackModels::kGold * 0.22f);
    // Obstacles carry their colours in the mesh and draw with a white material.
    m.white = S::Colour("Obstacle", glm::vec4(1.0f));
    m.white->SetFloat("_Smoothness", 0.45f);
    m.metal = S::Colour("Metal", TrackModels::Paint::Of(look).grey);
    return m;
  }
};

// A pickup: its look floating above the road, collected from well above and below it.
template <typename T>
void RegisterPickup(const std::string& name, TrackModels::Parts parts, MaterialPtr material, const glm::vec3& position,
                    float scale) {
  engine::Templates::Register(name, [material, look = S::Later(std::move(parts)), position, scale](GameObject& root) {
    TrackObject<T>(root, look, material, position, glm::vec3(scale));
    Touch(root, TrackTemplates::kPickupSize, TrackTemplates::kPickupCentre);
  });
}

// An obstacle that stands still in its lane.
template <typename T>
void RegisterStanding(const std::string& name, TrackModels::Parts parts, MaterialPtr white) {
  engine::Templates::Register(name, [white, look = S::Later(std::move(parts))](GameObject& root) {
    TrackObject<T>(root, look, white, glm::vec3(0.0f), glm::vec3(1.0f));
    Touch(root, TrackTemplates::kTouchSize, {0, 0.5f, 0});
  });
}

void RegisterGear(const std::string& name, const TrackModels::Paint& paint, MaterialPtr white) {
  engine::Templates::Register(name, [look = S::Later(TrackModels::Gear(paint)), white](GameObject& root) {
    root.transform().SetLocalPosition({0, 0.8f, 0});  // the builder lifts the gear by its own height
    TrackObject<Gear>(root, look, white, glm::vec3(0.0f), glm::vec3(1.0f));
    Touch(root, {1.2f, 1.2f, 0.3f}, glm::vec3(0.0f))->SetDynamic(true);  // it slides across the road
  });
}

// The post stands beside the road; the head at the end of the arm sweeps across the lanes.
void RegisterHammer(const std::string& name, const TrackModels::Paint& paint, MaterialPtr white) {
  auto post = S::Later(TrackModels::HammerPost(paint));
  auto arm = S::Later(TrackModels::HammerArm(paint));
  auto headLook = S::Later(TrackModels::HammerHead(paint));
  engine::Templates::Register(name, [post, arm, headLook, white](GameObject& root) {
    auto* o = TrackObject<Hammer>(root, post, white, glm::vec3(0.0f), glm::vec3(1.0f));
    o->roll = S::Add(*o->objRender, "roll", arm, white, {-2.2f, 2.9f, 0});
    GameObject* head = S::Add(*o->roll, "head", headLook, white, {2.2f, -1.6f, 0}, {0.9f, 0.9f, 0.9f});
    head->AddComponent<HammerPart>()->rootHammer = &root;
    Touch(*head, glm::vec3(1.0f), glm::vec3(0.0f))->SetDynamic(true);  // it swings
  });
}

void RegisterWindMill(const std::string& name, const TrackModels::Paint& paint, MaterialPtr white) {
  auto tower = S::Later(TrackModels::WindMillTower(paint));
  auto rotor = S::Later(TrackModels::WindMillRotor(paint));
  engine::Templates::Register(name, [tower, rotor, white](GameObject& root) {
    auto* o = TrackObject<WindMill>(root, tower, white, glm::vec3(0.0f), glm::vec3(1.0f));
    o->roll = S::Add(*o->objRender, "roll", rotor, white, {0, 2.2f, 0});
    Touch(root, {0.6f, 1.6f, 0.6f}, {0, 0.8f, 0});
  });
}

// A coin stands up to face the car and sparkles when taken.
void RegisterCoin(const std::string& name, MaterialPtr gold) {
  engine::Templates::Register(name, [gold, coin = S::Later(TrackModels::Coin())](GameObject& root) {
    auto* o = TrackObject<Cash>(root, coin, gold, {0, 0.55f, 0}, glm::vec3(1.0f), {90, 0, 0});
    o->eff = RunEffects::CoinSparkles(root, "eff", {0, 0.6f, 0});
    Touch(root, TrackTemplates::kTouchSize, {0, 0.5f, 0});
  });
}

void RegisterJumpBoard(const std::string& name, const ThemePalette& look, MaterialPtr metal) {
  auto stripe = S::Colour("Hazard", look.hazard);
  engine::Templates::Register(name, [stripe, metal](GameObject& root) {
    S::Add(root, "ramp", S::Box(), metal, {0, 0, 0}, {3.4f, 0.2f, 3.2f});
    S::Add(root, "arrow", S::Box(), stripe, {0, 0.11f, 0}, {0.6f, 0.02f, 2.4f});
  });
}

// The finish: an arch of two pillars and a banner, rockets going up from the
// tops of the pillars and bursting in the theme's colours.
void RegisterEndRoad(const std::string& name, const ThemePalette& look) {
  engine::Templates::Register(name, [look](GameObject& root) {
    auto* end = root.AddComponent<SceneEndRoad>();
    auto a = S::Colour("Arch", look.decorA), b = S::Colour("Spark", look.decorB);
    S::Add(root, "pillarL", S::Box(), a, {-2.4f, 2.5f, 0}, {0.5f, 5.0f, 0.5f});
    S::Add(root, "pillarR", S::Box(), a, {2.4f, 2.5f, 0}, {0.5f, 5.0f, 0.5f});
    S::Add(root, "banner", S::Box(), b, {0, 5.2f, 0}, {5.4f, 0.8f, 0.3f});
    const std::vector<glm::vec4> colours{look.decorA, look.decorB, look.note, {1.0f, 0.84f, 0.0f, 1.0f}};
    end->fireworkSystem1 = RunEffects::Fireworks(root, "firework1", {-2.4f, 5.2f, 0}, colours, 0.7f, 21);
    end->fireworkSystem2 = RunEffects::Fireworks(root, "firework2", {2.4f, 5.2f, 0}, colours, 0.9f, 22);
  });
}

// The theme's decorations, each one mesh with one material for every kind.
void RegisterDecorations(SceneSetting& set, int theme, const ThemePalette& look, const std::string& prefix) {
  auto material = S::Colour("Decoration", glm::vec4(1.0f));
  for (const ThemeDecor::Decoration& decoration : ThemeDecor::Of(theme)) {
    auto merged = S::Later(ThemeDecor::Placed(decoration, look));
    set.sceneDecorations.push_back(prefix + decoration.name);
    engine::Templates::Register(prefix + decoration.name, [merged, material](GameObject& root) {
      auto* renderer = root.AddComponent<engine::MeshRenderer>();
      renderer->SetMeshProvider(merged);
      renderer->materials.push_back(material);
    });
  }
}

MaterialPtr Sky(const ThemePalette& look) {
  auto sky = S::Colour("Sky" + look.name, look.skyHorizon);
  sky->SetTexture("_BaseMap", look.SkyTexture());
  sky->SetColor("_TopColor", look.skyTop);
  sky->SetColor("_HorizonColor", look.skyHorizon);
  sky->SetColor("_BottomColor", glm::vec4(glm::vec3(look.fog) * 0.6f, 1.0f));
  sky->SetColor("_SunColor", look.sunGlow);
  return sky;
}

// The hit flash: a glow-only pass over the car's body (black, so only its
// emission shows), at part strength so a quick run of catches does not wash it out.
MaterialPtr HitFlash() {
  auto flash = S::Colour("HitFlash", glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
  flash->SetBlendMode(engine::Material::BlendMode::Additive);
  flash->SetFloat("_Unlit", 1.0f);
  flash->SetColor("_EmissionColor", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  return flash;
}
}  // namespace

SceneSetting TrackTemplates::Register(int theme) {
  const ThemePalette& look = ThemePalette::Get(theme);
  const std::string prefix = "Theme" + std::to_string(theme) + "/";
  SceneSetting set;
  RegisterRoad(set, theme, look, prefix);

  const TrackMaterials m = TrackMaterials::Of(look);
  RegisterPickup<Note>(set.notePrefab = prefix + "Note", TrackModels::Note(look), m.note, {0, 0.62f, 0}, 0.72f);
  RegisterPickup<Star>(set.starPrefab = prefix + "Star", TrackModels::Star(), m.gold, {0, 0.7f, 0}, 1.05f);

  const TrackModels::Paint paint = TrackModels::Paint::Of(look);
  RegisterStanding<Spikes>(set.boomPrefab = prefix + "Boom", TrackModels::Bomb(paint), m.white);
  RegisterStanding<Obstacle>(set.obstaclePrefab = prefix + "Obstacle", TrackModels::Barrier(paint), m.white);
  RegisterStanding<Bucket>(set.bucketPrefab = prefix + "Bucket", TrackModels::Bucket(paint), m.white);
  RegisterGear(set.gearPrefab = prefix + "Gear", paint, m.white);
  RegisterHammer(set.hammerPrefab = prefix + "Hammer", paint, m.white);
  RegisterWindMill(set.windMillPrefab = prefix + "WindMill", paint, m.white);
  RegisterCoin(set.cashPrefab = prefix + "Cash", m.gold);
  RegisterJumpBoard(set.jumpBoard = prefix + "JumpBoard", look, m.metal);
  RegisterEndRoad(set.sceneEndRoad = prefix + "EndRoad", look);
  RegisterDecorations(set, theme, look, prefix);

  set.skyBox = Sky(look);
  set.lighting = {look.ambient, look.sunColor, look.sunDirection, true, look.fog, look.fogStart, look.fogEnd};
  set.blnMaterial = HitFlash();
  set.blnColor = look.note;
  return set;
}

}  // namespace tempodash
