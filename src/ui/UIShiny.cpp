#include "ui/UIShiny.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace tempodash {

namespace {

// White, brightest along a band leaning to the right, fading to nothing at
// the sides, so the sweep reads as light running over a glossy surface.
engine::TexturePtr HighlightTexture() {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 64;
  texture->height = 64;
  texture->pixels.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Distance from the slanted centre line, in fractions of the half width.
      float lean = (31.5f - static_cast<float>(y)) * 0.35f;
      float d = std::abs(static_cast<float>(x) - 31.5f - lean) / 22.0f;
      float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      a = a * a * (3.0f - 2.0f * a) * 0.55f;
      uint8_t* p = &texture->pixels[static_cast<size_t>(y * 64 + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  return texture;
}

engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
  engine::Image* i = image.Get();
  return i ? engine::RectTransform::Of(i->gameObject()) : nullptr;
}

}  // namespace

void UIShiny::Start() {
  engine::RectTransform* root = RectOf(rootImage);
  engine::RectTransform* shine = RectOf(rightImage);
  if (!root || !shine) return;
  width = 2.0f * root->size().x;
  height = 2.0f * root->size().y;
  glm::vec2 p = shine->anchoredPosition();
  if (moveMethod == MoveMethod::Horizontal) p.x = -width;
  else p.y = -height;
  shine->SetAnchoredPosition(p);
}

void UIShiny::Update() {
  engine::RectTransform* shine = RectOf(rightImage);
  if (!shine) return;
  const float dt = engine::Time::deltaTime;
  wTime += dt;
  if (wTime < waitTime) return;
  glm::vec2 p = shine->anchoredPosition();
  float& along = moveMethod == MoveMethod::Horizontal ? p.x : p.y;
  const float end = moveMethod == MoveMethod::Horizontal ? width : height;
  along += speed * 100.0f * dt;
  if (along >= end) {
    wTime = 0.0f;
    along = -end;
  }
  shine->SetAnchoredPosition(p);
}

UIShiny* UIShiny::AddTo(engine::GameObject* target, MoveMethod method) {
  auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
  if (!image) return nullptr;
  if (!engine::Sprites::Exists(kHighlightSprite)) {
    engine::Sprite sprite;
    sprite.name = kHighlightSprite;
    sprite.texture = HighlightTexture();
    engine::Sprites::Register(sprite);
  }
  const glm::vec2 size = engine::RectTransform::Of(target)->size();
  auto* mask = target->GetComponent<engine::RectMask2D>();
  if (!mask) mask = target->AddComponent<engine::RectMask2D>();
  // The clip takes the image's own corners: nothing shows past a pill's ends.
  if (std::optional<engine::Sprite> look = engine::Sprites::Find(image->sprite())) {
    if (look->shape == engine::SpriteShape::Circle) mask->cornerRadius = std::min(size.x, size.y) / 2;
    else if (look->shape == engine::SpriteShape::RoundedRect) mask->cornerRadius = look->cornerRadius;
  }
  engine::GameObject* o = engine::GameObject::Create("shiny", target);
  o->SetAsFirstSibling();  // under the label
  // A band about as wide as the image is high (or as high as it is wide), over its whole depth.
  const glm::vec2 band =
      method == MoveMethod::Horizontal ? glm::vec2(size.y * 0.9f, size.y) : glm::vec2(size.x, size.x * 0.9f);
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, band);
  auto* light = o->AddComponent<engine::Image>();
  light->SetSprite(kHighlightSprite);
  light->SetRaycastTarget(false);
  auto* shiny = target->AddComponent<UIShiny>();
  shiny->rootImage = image->SelfRef<engine::Image>();
  shiny->rightImage = light->SelfRef<engine::Image>();
  shiny->moveMethod = method;
  return shiny;
}

}  // namespace tempodash
