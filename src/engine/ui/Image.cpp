/*
 * Sizes an image to its sprite, one axis at a time, leaving the rectangle's anchors as they are.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

void Image::SetNativeSize() {
  auto sprite = Sprites::Find(sprite_);
  auto* rt = rectTransform();
  if (!sprite || !rt) return;
  rt->SetSizeWithCurrentAnchors(0, sprite->size.x);
  rt->SetSizeWithCurrentAnchors(1, sprite->size.y);
}

}  // namespace engine
