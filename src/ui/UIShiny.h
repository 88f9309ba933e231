#pragma once
// A shine that sweeps across a UI image: `rightImage`, a highlight placed
// inside `rootImage`, waits `waitTime` seconds, then crosses from twice the
// root's width before its centre to twice its width after it (or its height,
// vertically) at `speed` x 100 canvas units a second, and starts over. The
// root is expected to clip its children (a RectMask2D), so only the part of
// the sweep over the image shows. A look only: it touches no game state.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace tempodash {

class UIShiny : public engine::Component {
 public:
  enum class MoveMethod { Horizontal = 0, Vertical = 1 };

  engine::Ref<engine::Image> rootImage;
  engine::Ref<engine::Image> rightImage;
  MoveMethod moveMethod = MoveMethod::Horizontal;
  float speed = 5.0f;
  float waitTime = 1.0f;
  float width = 0.0f;
  float height = 0.0f;
  float wTime = 0.0f;

  void Start() override;
  void Update() override;

  // Puts a shine on `target` (a button or any image): a soft slanted
  // highlight as its child, under its label, clipped to its rectangle.
  // Returns null when `target` has no image.
  static UIShiny* AddTo(engine::GameObject* target, MoveMethod method = MoveMethod::Horizontal);
  static constexpr const char* kHighlightSprite = "UI/shine";
};

}  // namespace tempodash
