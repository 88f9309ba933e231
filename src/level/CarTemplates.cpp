#include "level/CarTemplates.h"

#include <array>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "core/GameConfig.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/spline/VolumeFollower.h"
#include "engine/ui/UIAnimator.h"
#include "level/CarControler.h"
#include "level/CarTrigger.h"
#include "level/ContentShapes.h"
#include "level/RobotControler.h"
#include "level/RobotTrigger.h"
#include "level/RunEffects.h"
#include "level/ThemePalette.h"

namespace tempodash {

namespace {

constexpr float kModelScale = 0.55f;
using engine::GameObject;

struct Model {
  glm::vec3 body;  // width, height, length of the chassis
  glm::vec3 cabin;  // size of the cabin
  float cabinZ;  // cabin offset towards the front (+) or back (-)
  float wheel;  // wheel radius
  bool spoiler;
  glm::vec3 paint, accent;
};

glm::vec3 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

const std::array<Model, CarTemplates::kModels> kModels{{
    {{1.1f, 0.45f, 2.0f}, {0.9f, 0.4f, 0.9f}, -0.1f, 0.28f, false, Rgb(230, 50, 50), Rgb(250, 250, 250)},
    {{1.2f, 0.35f, 2.3f}, {0.8f, 0.3f, 0.8f}, -0.3f, 0.25f, true, Rgb(40, 120, 240), Rgb(255, 215, 0)},
    {{1.3f, 0.6f, 1.9f}, {1.1f, 0.5f, 1.1f}, -0.2f, 0.35f, false, Rgb(60, 180, 80), Rgb(30, 30, 30)},
    {{1.0f, 0.4f, 2.4f}, {0.7f, 0.35f, 0.7f}, 0.1f, 0.24f, true, Rgb(250, 150, 30), Rgb(20, 20, 60)},
    {{1.25f, 0.5f, 2.1f}, {1.0f, 0.5f, 1.3f}, -0.4f, 0.3f, false, Rgb(160, 60, 220), Rgb(57, 250, 253)},
    {{1.15f, 0.3f, 2.5f}, {0.75f, 0.28f, 0.8f}, -0.5f, 0.22f, true, Rgb(250, 250, 250), Rgb(230, 30, 30)},
    {{1.4f, 0.7f, 1.8f}, {1.2f, 0.45f, 0.9f}, 0.0f, 0.4f, false, Rgb(255, 215, 0), Rgb(40, 40, 40)},
    {{1.05f, 0.45f, 2.2f}, {0.85f, 0.42f, 1.0f}, 0.2f, 0.27f, true, Rgb(47, 230, 202), Rgb(255, 80, 160)},
    {{1.3f, 0.4f, 2.2f}, {0.9f, 0.35f, 1.2f}, -0.2f, 0.3f, true, Rgb(30, 30, 30), Rgb(243, 253, 0)},
    {{1.2f, 0.55f, 2.0f}, {1.15f, 0.55f, 1.5f}, -0.25f, 0.3f, false, Rgb(255, 110, 180), Rgb(255, 255, 255)},
    {{1.1f, 0.38f, 2.6f}, {0.7f, 0.32f, 0.9f}, -0.6f, 0.26f, true, Rgb(120, 200, 255), Rgb(20, 60, 140)},
    {{1.45f, 0.5f, 2.3f}, {1.0f, 0.4f, 1.0f}, 0.0f, 0.34f, true, Rgb(200, 30, 60), Rgb(255, 215, 0)},
}};

// The factory paint: a two-tone stripe down the middle.
engine::TexturePtr FactoryPaint(int id, const Model& m) {
  auto t = std::make_shared<engine::Texture>();
  t->path = "Generated/Car" + std::to_string(id) + "/paint";
  t->width = t->height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      auto px = ToBytes(glm::vec4(x >= 6 && x < 10 ? m.accent : m.paint, 1.0f));
      t->pixels.insert(t->pixels.end(), px.begin(), px.end());
    }
  return t;
}

// Chassis, cabin and spoiler as one mesh per model, shared by every car of it.
engine::MeshPtr BodyMesh(const Model& m) {
  auto mesh = std::make_shared<engine::Mesh>();
  engine::Mesh box = engine::MeshShapes::Box(glm::vec3(1.0f));
  auto place = [&](glm::vec3 pos, glm::vec3 size, glm::vec3 colour) {
    glm::mat4 t = glm::scale(glm::translate(glm::mat4(1.0f), pos), size);
    mesh->Append(box, t, glm::vec4(colour, 1.0f));
  };
  // The chassis and cabin take their colour from the paint texture alone, so
  // every paint shows as itself; the cabin is a shade darker.
  place({0, m.wheel + m.body.y / 2, 0}, m.body, glm::vec3(1.0f));
  place({0, m.wheel + m.body.y + m.cabin.y / 2, m.cabinZ}, m.cabin, glm::vec3(0.82f));
  place({0, m.wheel + m.body.y / 2, m.body.z / 2}, {m.body.x * 0.8f, m.body.y * 0.4f, 0.05f}, m.accent);
  if (m.spoiler) {
    place({0, m.wheel + m.body.y + 0.25f, -m.body.z / 2 + 0.1f}, {m.body.x, 0.06f, 0.3f}, m.accent);
    place({0, m.wheel + m.body.y + 0.1f, -m.body.z / 2 + 0.1f}, {0.08f, 0.2f, 0.08f}, m.accent);
  }
  return mesh;
}

void BuildCar(GameObject& root, int id, bool robot) {
  const Model& m = kModels[static_cast<size_t>(id - 1)];
  static std::array<engine::MeshPtr, CarTemplates::kModels> bodies;
  static std::array<engine::TexturePtr, CarTemplates::kModels> paints;
  auto slot = static_cast<size_t>(id - 1);
  if (!bodies[slot]) bodies[slot] = BodyMesh(m);
  if (!paints[slot]) paints[slot] = FactoryPaint(id, m);

  // A robot's follower carries the root along the road and writes its pose
  // every frame; the robot's car sits one level down so its steering yaw and
  // landing wobble turn it relative to the road, as the player's car does
  // under its own follower.
  GameObject& carObject = robot ? *GameObject::Create("car", &root) : root;
  auto* car = carObject.AddComponent<CarControler>();
  car->CarID = id;
  car->rigidbody = GameObject::Create("rigidbody", &carObject);
  GameObject* model = GameObject::Create("Car" + std::to_string(id), car->rigidbody);
  // Toy-sized on the road: about a lane and a half wide, so the chase camera
  // sees the notes ahead over the roof.
  model->transform().SetLocalScale(glm::vec3(kModelScale));
  GameObject* body = GameObject::Create("Body", model);
  auto* renderer = body->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(bodies[slot]);
  // Each car gets its own materials, so a paint never spreads to other cars.
  auto paint = std::make_shared<engine::Material>(GameConfig::CarMaterialName(id), glm::vec4(1.0f));
  paint->SetTexture(GameConfig::BaseMap, paints[slot]);
  // The body is one mesh and each material draws all of it: the glass and
  // trim slots are kept clear, or whichever solid material happened to draw
  // last would hide the paint.
  auto clear = [](const char* name) {
    auto material = ContentShapes::Colour(name, glm::vec4(0.0f));
    material->SetBlendMode(engine::Material::BlendMode::Alpha);
    return material;
  };
  renderer->materials = {paint, clear("Glass"), clear("Trim")};
  auto tyre = ContentShapes::Colour("Tyre", {0.08f, 0.08f, 0.08f, 1.0f});
  const float wx = m.body.x / 2 + 0.05f, wz = m.body.z / 2 - m.wheel - 0.05f;
  const char* names[] = {"wheelL", "wheelR", "wheelBL", "wheelBR"};
  for (int i = 0; i < 4; ++i) {
    float x = i % 2 == 0 ? -wx : wx, z = i < 2 ? wz : -wz;
    ContentShapes::Add(*model, names[i], ContentShapes::Cylinder(), tyre, {x, m.wheel, z},
                       {m.wheel * 2, 0.22f, m.wheel * 2}, {0, 0, 90});
  }
  car->wheelL = model->FindChild("wheelL");
  car->wheelR = model->FindChild("wheelR");
  RunEffects::BuildCar(carObject, *car, robot);
  auto* animator = carObject.AddComponent<engine::UIAnimator>();
  for (const char* state : {"Start", "Win", "Hit01", "Hit02"}) {
    animator->AddState(state, 0.5f, nullptr);
    animator->AddTrigger(state, state);
  }
  animator->SetEnabled(false);  // until the intro
  car->carAnimator = animator;
  if (!robot) {
    // The touch volume: narrow enough to stay in one lane, long enough that
    // no track object slips between two fixed steps at full speed.
    auto* touch = root.AddComponent<engine::BoxCollider>(glm::vec3(0.2f, 1.0f, 2.6f));
    touch->center = {0, 0.5f, 0};
    touch->isTrigger = true;
    root.AddComponent<engine::Rigidbody>();
    root.AddComponent<CarTrigger>();
  }
  if (robot) {
    auto* follower = root.AddComponent<engine::VolumeFollower>();
    auto* controller = root.AddComponent<RobotControler>();
    controller->volumeController = follower;
    controller->carControler = car;
    car->volumeController = follower;
    car->steadyTurns = true;
    // The same touch volume as the player's car, reporting to the robot alone.
    auto* touch = root.AddComponent<engine::BoxCollider>(glm::vec3(0.2f, 1.0f, 2.6f));
    touch->center = {0, 0.5f, 0};
    touch->isTrigger = true;
    root.AddComponent<engine::Rigidbody>();
    root.AddComponent<RobotTrigger>()->robotControler = controller;
  }
}
const Model& ModelOf(int id) { return kModels[static_cast<size_t>(id - 1)]; }

}  // namespace

CarTemplates::Colours CarTemplates::ColoursOf(int id) {
  const Model& m = ModelOf(id >= 1 && id <= kModels ? id : 1);
  return {m.paint, m.accent};
}

CarScriptable CarTemplates::Register() {
  CarScriptable cars;
  for (int id = 1; id <= kModels; ++id) {
    std::string player = "Cars/PlayerCar" + std::to_string(id);
    std::string robot = "RobotCars/RobotCar" + std::to_string(id);
    engine::Templates::Register(player, [id](GameObject& root) { BuildCar(root, id, false); });
    engine::Templates::Register(robot, [id](GameObject& root) { BuildCar(root, id, true); });
    cars.Cars.push_back(player);
    cars.RobotCars.push_back(robot);
  }
  return cars;
}

}  // namespace tempodash
