#pragma once
// A view into the scene: where it looks from (its object's transform, looking
// along +Z with +Y up), how wide (vertical field of view in degrees, or an
// orthographic half height) and what fills the background. The renderer draws
// through `Camera::main()`; the camera itself draws nothing.
//
// A camera with a target texture draws into that texture instead of the
// screen, before the main camera (a model shown inside a panel). It may be
// given a root: it then sees only that object tree, and no other camera sees
// that tree, so a small stage can live beside the scene without showing in it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/RenderTexture.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Camera : public Component {
 public:
  // What the background shows before the scene is drawn.
  enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

  ~Camera() override;

  float fieldOfView() const { return fieldOfView_; }
  // Clamped to 1..179 degrees.
  void SetFieldOfView(float degrees);
  // The narrowest screen shape (width / height) that keeps the horizontal
  // field the vertical one gives there: on a narrower screen the vertical
  // field grows so the sides stay in view. 0 keeps the vertical field always.
  float minAspect() const { return minAspect_; }
  void SetMinAspect(float aspect) { minAspect_ = aspect; }
  // Moves the frame across the view without turning the camera, in halves of
  // the frame (0.2 shows a tenth more above and a tenth less below).
  const glm::vec2& lensShift() const { return lensShift_; }
  void SetLensShift(const glm::vec2& shift) { lensShift_ = shift; }
  // The vertical field of view used on a screen of `aspect` (width / height).
  float FieldOfViewFor(float aspect) const;
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool o) { orthographic_ = o; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float s) { orthographicSize_ = s; }
  ClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags f) { clearFlags_ = f; }
  const glm::vec4& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const glm::vec4& c) { backgroundColor_ = c; }
  // Cameras with a lower depth are drawn first.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }

  const RenderTexturePtr& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(RenderTexturePtr texture) { targetTexture_ = std::move(texture); }
  // The only object tree this camera sees (null: the loaded scenes).
  GameObject* root() const { return root_.Get(); }
  void SetRoot(GameObject* root);

  // The active camera tagged "MainCamera", else the first active camera
  // without a target texture; null when none.
  static Camera* main();
  // Active and enabled cameras, in the order they became active.
  static const std::vector<Camera*>& allCameras();

  // World to view space in the renderer's convention (right-handed, looking down -Z).
  glm::mat4 worldToCameraMatrix() const;
  // Projection for a viewport of `aspect` = width / height (clip depth -1..1).
  glm::mat4 projectionMatrix(float aspect) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unlist();

  float fieldOfView_ = 60.0f;
  float minAspect_ = 0.0f;
  glm::vec2 lensShift_{0.0f};
  float near_ = 0.3f;
  float far_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  ClearFlags clearFlags_ = ClearFlags::Skybox;
  glm::vec4 backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
  float depth_ = 0.0f;
  RenderTexturePtr targetTexture_;
  Ref<GameObject> root_;
};

}  // namespace engine
