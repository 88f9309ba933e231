/*
 * Builds the plain objects and pictures that battle screens are put together from: Picture adds an
 * image to a Node, and Avatar combines both into a framed portrait, with no state kept between
 * calls.
 */
#include "level/BattleArt.h"

#include "data/BattleUserData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "ui/ListArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;

void BattleArt::RegisterSprites() { ListArt::RegisterSprites(); }

GameObject* BattleArt::Node(GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 pos) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size, pos);
  return o;
}

engine::Image* BattleArt::Picture(GameObject* parent, const std::string& name, const std::string& sprite,
                                  glm::vec2 size, glm::vec2 pos, glm::vec4 color) {
  auto* image = Node(parent, name, size, pos)->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  // These pictures are decoration, so they must not catch touches.
  image->SetRaycastTarget(false);
  return image;
}

void BattleArt::Avatar(GameObject* parent, float size, glm::vec2 pos) {
  // The ring is 8 larger than the picture: a 44 avatar gets a 52 ring, which leaves a rim of 4 all
  // round.
  Picture(parent, "avatar_ring", UIStyle::kCircleSprite, {size + 8, size + 8}, pos, UIStyle::kTeal);
  // BattleUserItem looks the picture up by these two names, so they must stay as they are.
  GameObject* mask = Node(parent, "avatar_mask", {size, size}, pos);
  // Untinted: a seat's picture shows in its own colours.
  Picture(mask, "avatar", kDefaultAvatar, {size, size}, {0, 0}, glm::vec4(1.0f));
}

std::string BattleArt::AvatarOf(const BattleUserData& user, const std::string& fallback) {
  return user.Avatar() ? ListArt::AvatarSprite(user.Avatar()->name, fallback) : fallback;
}

}  // namespace tempodash
