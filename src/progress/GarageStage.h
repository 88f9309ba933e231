#pragma once
// The garage's stage: a small lit platform with the car in focus on it, seen
// by a camera of its own that draws into a texture, and a picture in the
// panel that shows that texture. The stage's objects form a tree apart from
// the scene (only the stage camera sees it, and it sees nothing else); they
// show and hide with the panel and go with it.
//
// Where no renderer draws (headless runs), the texture is never drawn and the
// panel keeps its flat swatch instead (Shown()).
#include <string>

#include <glm/glm.hpp>

#include "engine/graphics/RenderTexture.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace tempodash {

class GarageStage : public engine::Component {
 public:
  // Adds the stage to the UI object `view` (an Image of `size` UI units),
  // which then shows the stage camera's picture.
  static GarageStage* Build(engine::GameObject& view, const glm::vec2& size);

  engine::Ref<engine::GameObject> root;  // the stage's own tree
  engine::Ref<engine::GameObject> turntable;  // turned by the garage's turntable
  engine::Ref<engine::GameObject> carNode;  // where the car model stands
  engine::Ref<engine::Camera> camera;
  engine::RenderTexturePtr texture;

  // Puts car `id`'s model on the stage in place of what stood there; null for an unknown car.
  engine::GameObject* PlaceCar(int id);

  // True when a renderer draws the stage (or has drawn it).
  bool Shown() const { return texture && (texture->drawnFrames > 0 || engine::RenderTexture::Renderers() > 0); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::string sprite_;
};

}  // namespace tempodash
