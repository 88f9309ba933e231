// A camera with a target texture and a root of its own: it draws only its
// tree, into its texture and not onto the screen; the screen's camera does
// not see that tree; a UI picture shows the texture the right way up. While
// nothing it shows changes, it keeps its picture and draws nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/render/PanelRenderFixture.h"

namespace tempodash::test {
namespace {

using engine::GameObject;

class CameraTextureTest : public PanelRenderTest {
 protected:
  static GameObject* FlatBox(const std::string& name, GameObject* parent, glm::vec3 at, glm::vec4 color) {
    auto* o = GameObject::Create(name, parent);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetMesh(std::make_shared<engine::Mesh>(engine::MeshShapes::Box(glm::vec3(1.0f, 0.6f, 1.0f))));
    auto material = std::make_shared<engine::Material>("Flat", color);
    material->SetFloat("_Unlit", 1.0f);
    r->materials.push_back(material);
    o->transform().SetPosition(at);
    return o;
  }
  static engine::Camera* MakeCamera(const std::string& name, GameObject* parent, glm::vec4 background) {
    auto* o = GameObject::Create(name, parent);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->SetFieldOfView(40.0f);
    camera->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    o->transform().SetPosition({0.0f, 0.0f, -5.0f});
    o->transform().LookAt({0.0f, 0.0f, 0.0f});
    return camera;
  }
  // A UI picture of `texture`, 100 units square at `at` from the middle of a 200-unit canvas.
  static void ShowPicture(const engine::RenderTexturePtr& texture, const std::string& sprite, glm::vec2 at) {
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({200, 200});
    canvasObject->AddComponent<engine::RectTransform>();
    auto* view = GameObject::Create("view", canvasObject);
    view->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {100, 100}, at);
    engine::Sprite picture;
    picture.name = sprite;
    picture.texture = texture;
    engine::Sprites::Register(picture);
    view->AddComponent<engine::Image>()->SetSprite(sprite);
  }
};

TEST_F(CameraTextureTest, ATargetCameraDrawsOnlyItsTreeIntoItsTextureAndTheScreenDoesNotSeeIt) {
  Open({200, 200});
  const glm::vec3 red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
  // The screen's camera and the stage's camera stand at the same place.
  MakeCamera("Screen", nullptr, {0, 0, 1, 1})->gameObject()->SetTag("MainCamera");
  FlatBox("SceneBox", nullptr, {0.0f, -0.8f, 0.0f}, glm::vec4(green, 1));
  GameObject* stage = GameObject::Create("Stage");
  FlatBox("StageBox", stage, {0.0f, 0.8f, 0.0f}, glm::vec4(red, 1));
  engine::Camera* stageCamera = MakeCamera("StageCamera", stage, {0, 0, 0, 0});
  stageCamera->SetRoot(stage);
  auto texture = std::make_shared<engine::RenderTexture>(128, 128);
  stageCamera->SetTargetTexture(texture);

  // The stage's picture in the frame's top-left quarter.
  ShowPicture(texture, "Test/StagePicture", {-50, 50});
  host->Step(1);

  render::CapturedFrame frame = Capture("camera_texture.png");
  EXPECT_EQ(texture->drawnFrames, 1);
  const Box screen{100, 0, 200, 200};  // the frame's right half: the screen camera alone
  EXPECT_EQ(Count(frame, screen, red, 40), 0) << "the stage's tree is not on the screen";
  EXPECT_GT(Count(frame, {100, 100, 200, 200}, green, 40), 100) << "the scene is";
  // In the picture: the stage's box in its upper half, the scene's box nowhere,
  // and the screen's blue through the picture's clear background.
  const Box upper{0, 0, 100, 50}, lower{0, 50, 100, 100};
  EXPECT_GT(Count(frame, upper, red, 40), 200);
  EXPECT_EQ(Count(frame, lower, red, 40), 0);
  EXPECT_EQ(Count(frame, {0, 0, 100, 100}, green, 40), 0);
  EXPECT_GT(Count(frame, lower, blue, 40), Area(lower) * 9 / 10);

  // A camera that draws into a texture is never the screen's camera.
  GameObject::DestroyImmediate(GameObject::Find("Screen"));
  EXPECT_EQ(engine::Camera::main(), nullptr);
  engine::Sprites::Unregister("Test/StagePicture");
}

TEST_F(CameraTextureTest, APictureIsDrawnAgainOnlyWhenItsSceneOrViewChanges) {
  Open({200, 200});
  MakeCamera("Screen", nullptr, {0, 0, 1, 1})->gameObject()->SetTag("MainCamera");
  GameObject* stage = GameObject::Create("Stage");
  GameObject* box = FlatBox("StageBox", stage, {0.0f, 0.0f, 0.0f}, {1, 0, 0, 1});
  auto* renderer = box->GetComponent<engine::MeshRenderer>();
  engine::Material& material = *renderer->materials.front();
  auto mesh = std::const_pointer_cast<engine::Mesh>(renderer->mesh());
  engine::Camera* camera = MakeCamera("StageCamera", stage, {0, 0, 0, 0});
  camera->SetRoot(stage);
  auto texture = std::make_shared<engine::RenderTexture>(128, 128);
  camera->SetTargetTexture(texture);
  // Shown smaller than it is drawn, so its mipmaps must follow each new picture.
  ShowPicture(texture, "Test/KeptPicture", {0, 0});
  host->Step(1);

  render::CapturedFrame last = Capture();
  ASSERT_EQ(texture->drawnFrames, 1);
  host->Step(3);
  EXPECT_EQ(Capture().rgba, last.rgba) << "the kept picture shows";
  EXPECT_EQ(texture->drawnFrames, 1) << "nothing changed, nothing drawn";

  struct Change {
    const char* what;
    std::function<void()> apply;
    bool seen;  // the picture looks different afterwards
  } changes[] = {
      {"the box moves",
       [&] {
         box->transform().SetPosition({0.4f, 0.0f, 0.0f});
       },
       true},
      {"the box turns", [&] { box->transform().SetRotation(glm::quat(glm::vec3(0.0f, 0.6f, 0.3f))); }, true},
      {"its colour",
       [&] {
         material.SetColor({0, 1, 0, 1});
       },
       true},
      {"its mesh is edited",
       [&] {
         for (glm::vec3& p : mesh->positions) p *= 1.5f;
         ++mesh->revision;
       },
       true},
      {"the camera comes nearer",
       [&] {
         camera->transform().SetPosition({0.0f, 0.0f, -3.0f});
       },
       true},
      {"the background",
       [&] {
         camera->SetBackgroundColor({1, 1, 1, 1});
       },
       true},
      {"the light", [&] { engine::RenderSettings::ambientLight() = glm::vec4(0.1f); }, false},
      {"the box hides", [&] { box->SetActive(false); }, true},
  };
  int drawn = 1;
  for (const Change& change : changes) {
    change.apply();
    host->Step(1);
    render::CapturedFrame now = Capture();
    EXPECT_EQ(texture->drawnFrames, ++drawn) << change.what;
    if (change.seen) {
      EXPECT_NE(now.rgba, last.rgba) << change.what << " does not show";
    }
    host->Step(1);
    EXPECT_EQ(Capture().rgba, now.rgba) << change.what;
    EXPECT_EQ(texture->drawnFrames, drawn) << "after " << change.what << " the picture holds again";
    last = now;
  }
  engine::RenderSettings::Reset();
  engine::Sprites::Unregister("Test/KeptPicture");
}

}  // namespace
}  // namespace tempodash::test
