#pragma once
// Pieces the battle screens share: the default avatar, a seat's avatar in its
// round mask, plain nodes and pictures, and how a seat's avatar is chosen.
#include <glm/glm.hpp>
#include <string>

#include "ui/ListArt.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace tempodash {

class BattleUserData;

class BattleArt {
 public:
  // A seat without a picture of its own (the player, a seat still waiting) shows the lists' painted figure.
  static constexpr const char* kDefaultAvatar = ListArt::kDefaultAvatar;
  static void RegisterSprites();
  static engine::GameObject* Node(engine::GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 pos);
  static engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                glm::vec2 size, glm::vec2 pos, glm::vec4 color);
  // A round avatar frame with the picture at "avatar_mask/avatar".
  static void Avatar(engine::GameObject* parent, float size, glm::vec2 pos);
  // The seat's own picture when the game has it, else `fallback`.
  static std::string AvatarOf(const BattleUserData& user, const std::string& fallback);
};

}  // namespace tempodash
