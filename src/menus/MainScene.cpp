#include "menus/MainScene.h"

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/Screen.h"
#include "level/ContentShapes.h"
#include "level/ThemePalette.h"
#include "ui/UIManager.h"

namespace tempodash {

using engine::GameObject;

namespace {
constexpr glm::vec3 kCarAt{0.0f, 0.45f, 0.0f};
}

GameObject* MainScene::CarNode() {
  engine::Engine* engine = engine::Engine::Instance();
  if (!engine || engine->Scenes().ActiveScene().name() != kName) return nullptr;
  GameObject* stage = engine->Scenes().ActiveScene().FindRoot("Stage");
  return stage ? stage->FindChild(std::string("Turntable/") + kCarNode) : nullptr;
}

void MainScene::FrameCar(engine::Camera& camera, bool tall) {
  engine::Transform& t = camera.gameObject()->transform();
  // On a tall screen the song list covers the lower half: the camera looks
  // below the car so that the car stands in the upper half, and stands back
  // so that the turntable fits between the two columns of buttons.
  t.SetPosition(tall ? glm::vec3(0.0f, 3.4f, -12.8f) : glm::vec3(0.0f, 2.0f, -6.6f));
  t.LookAt(tall ? kCarAt + glm::vec3(0.0f, -1.9f, 0.0f) : kCarAt + glm::vec3(0.0f, -0.1f, 0.0f));
}

void MainScene::Build() {
  // The night city's colours: the home screen sets the game's mood at once.
  const ThemePalette& look = ThemePalette::Get(0);
  auto sky = ContentShapes::Colour("SkyHome", look.skyHorizon);
  sky->SetTexture("_BaseMap", look.SkyTexture());
  sky->SetColor("_TopColor", look.skyTop);
  sky->SetColor("_HorizonColor", look.skyHorizon);
  sky->SetColor("_BottomColor", glm::vec4(glm::vec3(look.fog) * 0.6f, 1.0f));
  sky->SetColor("_SunColor", look.sunGlow);
  engine::RenderSettings::skybox() = sky;
  engine::RenderSettings::fog() = false;
  engine::RenderSettings::ambientLight() = glm::vec4(0.55f, 0.55f, 0.65f, 1.0f);
  engine::RenderSettings::sunDirection() = glm::vec3(-0.4f, -1.0f, 0.6f);
  engine::RenderSettings::sunColor() = glm::vec4(1.0f, 0.95f, 0.9f, 1.0f);

  GameObject* cameraObject = GameObject::Create(kCamera);
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetFieldOfView(40.0f);
  camera->SetFarClipPlane(200.0f);
  FrameCar(*camera, engine::Screen::height > engine::Screen::width);

  GameObject* stage = GameObject::Create("Stage");
  GameObject* turntable = GameObject::Create("Turntable", stage);
  // The stage's solid shapes are only ever seen from outside: their inner
  // faces are left out, which saves shading half the screen on a software renderer.
  auto outside = [](engine::MaterialPtr material) {
    material->SetFloat("_Cull", 2.0f);
    return material;
  };
  // A round platform with a glowing rim, the car standing on it.
  ContentShapes::Add(*turntable, "Platform", ContentShapes::Cylinder(),
                     outside(ContentShapes::Colour("Platform", {0.12f, 0.13f, 0.22f, 1.0f})), {0, 0.15f, 0},
                     {2.5f, 0.3f, 2.5f});
  auto rim = outside(ContentShapes::Colour("PlatformRim", look.laneLine * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f)));
  rim->SetColor("_EmissionColor", look.laneLine * glm::vec4(0.35f, 0.35f, 0.35f, 1.0f));
  ContentShapes::Add(*turntable, "Rim", ContentShapes::Cylinder(), rim, {0, 0.12f, 0}, {2.65f, 0.18f, 2.65f});
  GameObject* node = GameObject::Create(kCarNode, turntable);
  node->transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
  // A floor far below, in the sky's dark tone, so the platform does not float in the void.
  ContentShapes::Add(*stage, "Floor", ContentShapes::Box(),
                     outside(ContentShapes::Colour("Floor", glm::vec4(glm::vec3(look.fog) * 0.35f, 1.0f))),
                     {0, -0.05f, 0}, {80.0f, 0.1f, 80.0f});

  UIManager::Instance()->ShowPanel(UIType::MAIN, false);
}

}  // namespace tempodash
