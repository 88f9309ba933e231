#pragma once
// A fresh engine plus an offscreen renderer of a small frame, and functions to
// build simple scenes and read pixels where a world point lands on screen.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/object/GameObject.h"
#include "render/OffscreenRenderer.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {

class RenderTest : public EngineTest {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  void SetUp() override {
    EngineTest::SetUp();
    engine::RenderSettings::Reset();
    std::string error;
    offscreen = render::OffscreenRenderer::Create(kWidth, kHeight, 0, &error);
    ASSERT_TRUE(offscreen) << error;
  }
  void TearDown() override {
    offscreen.reset();
    engine::RenderSettings::Reset();
    EngineTest::TearDown();
  }

  // A camera at `position` looking at `target`, on a solid black background.
  engine::Camera* MakeCamera(glm::vec3 position, glm::vec3 target, float fov = 60.0f) {
    auto* o = engine::GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<engine::Camera>();
    camera->SetFieldOfView(fov);
    camera->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
    camera->SetBackgroundColor({0, 0, 0, 1});
    o->transform().SetPosition(position);
    o->transform().LookAt(target);
    return camera;
  }

  // A material that shows exactly its colour (no shading, no fog).
  static engine::MaterialPtr Flat(glm::vec4 color,
                                  engine::Material::BlendMode mode = engine::Material::BlendMode::Opaque) {
    auto m = std::make_shared<engine::Material>("Flat", color);
    m->SetFloat("_Unlit", 1.0f);
    m->SetBlendMode(mode);
    return m;
  }

  static engine::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                                 engine::MaterialPtr material) {
    auto* o = engine::GameObject::Create(name);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetMesh(std::make_shared<engine::Mesh>(engine::MeshShapes::Box(size)));
    r->materials.push_back(std::move(material));
    o->transform().SetPosition(position);
    return o;
  }

  render::CapturedFrame Capture() { return offscreen->Capture(); }

  // Where a world point lands in the frame, in pixels from the top left.
  glm::ivec2 Project(const engine::Camera& camera, glm::vec3 world) const {
    glm::vec4 clip = camera.projectionMatrix(static_cast<float>(kWidth) / kHeight) * camera.worldToCameraMatrix() *
                     glm::vec4(world, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  }

  // Channels within `tolerance` of `expected` (0..1 colour).
  static ::testing::AssertionResult Near(const glm::ivec4& pixel, glm::vec4 expected, int tolerance = 3) {
    glm::ivec4 e = glm::ivec4(glm::round(glm::clamp(expected, 0.0f, 1.0f) * 255.0f));
    for (int i = 0; i < 3; ++i)
      if (std::abs(pixel[i] - e[i]) > tolerance)
        return ::testing::AssertionFailure() << "pixel (" << pixel.r << ", " << pixel.g << ", " << pixel.b
                                             << ") is not near (" << e.r << ", " << e.g << ", " << e.b << ")";
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<render::OffscreenRenderer> offscreen;
};

}  // namespace tempodash::test
