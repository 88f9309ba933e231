#pragma once
// The battle's live ranking: four score cards across the top of the run's
// screen, kept in score order as the notes go by. Outside battles the strip
// stays hidden and the normal mode's own HUD parts show instead.
#include <array>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace tempodash {

class BattleUserItem;

class BattleUILogic : public engine::Component {
 public:
  static constexpr int PLAYERNUM = 4;
  static constexpr float kMoveTime = 0.5f;

  std::vector<engine::Ref<engine::GameObject>> NormlModeUI;
  const char* item = nullptr;  // the card template
  std::vector<engine::Ref<BattleUserItem>> battleUsers;
  std::array<float, PLAYERNUM> itemPosArr{};

  void InitBattleUsers();
  void SetVisible(bool visible);
  void UserListSort();
};

}  // namespace tempodash
