#include "progress/GarageStage.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "level/CarTemplates.h"
#include "level/ContentShapes.h"
#include "level/ThemePalette.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;

namespace {
constexpr glm::vec3 kLookAt{0.0f, 0.42f, 0.0f};
constexpr float kUprightAspect = 320.0f / 370.0f;  // the garage's picture
int g_stages = 0;  // each stage's picture gets a sprite name of its own
}  // namespace

GarageStage* GarageStage::Build(GameObject& view, const glm::vec2& size) {
  auto* stage = view.AddComponent<GarageStage>();
  // Kept across scene loads: the stage lives exactly as long as its panel.
  GameObject* root = GameObject::Create("GarageStage");
  if (engine::Engine* engine = engine::Engine::Instance()) engine->Scenes().DontDestroyOnLoad(root);
  stage->root = root->SelfRef();

  GameObject* cameraObject = GameObject::Create("StageCamera", root);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetFieldOfView(30.0f);
  camera->SetNearClipPlane(0.1f);
  camera->SetFarClipPlane(30.0f);
  camera->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
  // Clear to the stage card's own colour at no opacity: the card shows
  // around the car, and the model's smoothed edges fade into it, not into black.
  camera->SetBackgroundColor(glm::vec4(glm::vec3(UIStyle::kPanelInner), 0.0f));
  // Framed for the garage's upright picture. A wider one (a seat's card in a
  // match) would show the car small in its middle: there the camera comes
  // nearer, so the car on its platform fills the picture's height.
  const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
  const float nearer = aspect > kUprightAspect ? std::min(1.0f, 1.3f * kUprightAspect / aspect) : 1.0f;
  cameraObject->transform().SetPosition(kLookAt + (glm::vec3(0.0f, 1.7f, -4.7f) - kLookAt) * nearer);
  cameraObject->transform().LookAt(kLookAt);
  camera->SetRoot(root);
  // At the picture's own size: the renderer smooths its edges.
  stage->texture = std::make_shared<engine::RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
  camera->SetTargetTexture(stage->texture);
  stage->camera = camera->SelfRef<engine::Camera>();

  // A small round platform with a glowing rim, in the night city's colours.
  const ThemePalette& look = ThemePalette::Get(0);
  GameObject* turntable = GameObject::Create("Turntable", root);
  ContentShapes::Add(*turntable, "Platform", ContentShapes::Cylinder(),
                     ContentShapes::Colour("StagePlatform", {0.16f, 0.17f, 0.28f, 1.0f}), {0, 0.08f, 0},
                     {1.75f, 0.16f, 1.75f});
  auto rim = ContentShapes::Colour("StageRim", look.laneLine * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f));
  rim->SetColor("_EmissionColor", look.laneLine * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f));
  ContentShapes::Add(*turntable, "Rim", ContentShapes::Cylinder(), rim, {0, 0.06f, 0}, {1.87f, 0.1f, 1.87f});
  GameObject* node = GameObject::Create("carNode", turntable);
  node->transform().SetLocalPosition({0.0f, 0.16f, 0.0f});
  stage->turntable = turntable->SelfRef();
  stage->carNode = node->SelfRef();

  stage->sprite_ = "Garage/Stage" + std::to_string(++g_stages);
  engine::Sprite picture;
  picture.name = stage->sprite_;
  picture.size = size;
  picture.texture = stage->texture;
  engine::Sprites::Register(picture);
  if (auto* image = view.GetComponent<engine::Image>()) image->SetSprite(stage->sprite_);
  root->SetActive(view.activeInHierarchy());
  return stage;
}

GameObject* GarageStage::PlaceCar(int id) {
  GameObject* node = carNode.Get();
  if (!node) return nullptr;
  for (size_t i = node->childCount(); i-- > 0;) GameObject::Destroy(node->GetChild(i));
  static const CarScriptable models = CarTemplates::Register();
  if (id < 1 || static_cast<size_t>(id) > models.Cars.size()) return nullptr;
  return engine::Templates::Instantiate(models.Cars[static_cast<size_t>(id - 1)], node);
}

void GarageStage::OnEnable() {
  if (GameObject* r = root.Get()) r->SetActive(true);
}

void GarageStage::OnDisable() {
  // A hidden garage draws nothing.
  if (GameObject* r = root.Get()) r->SetActive(false);
}

void GarageStage::OnDestroy() {
  if (GameObject* r = root.Get()) GameObject::Destroy(r);
  if (!sprite_.empty()) engine::Sprites::Unregister(sprite_);
}

}  // namespace tempodash
