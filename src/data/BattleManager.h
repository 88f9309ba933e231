#pragma once
// The four seats of the current battle: seat 0 is always the player, seats 1
// to 3 are generated opponents. The seats outlive scenes: the match screen
// fills them, the battle run drives robots for them and the battle results
// rank them. Lives on a persistent object named "BattleManager", made on first
// use of Instance(); destroying that object resets it.
#include <string>
#include <vector>

#include "core/PersistentManager.h"
#include "data/BattleUserData.h"

namespace tempodash {

class BattleManager : public PersistentManager<BattleManager> {
 public:
  static constexpr const char* kObjectName = "BattleManager";
  static constexpr int kSeats = 4;
  static constexpr const char* kAvatarFolder = "Avatar/";
  static constexpr const char* kAvatarPrefix = "robot_avatar_";

  std::vector<BattleUserData>& UserList() { return userList_; }

  // Prepares the seats for a battle; `again` keeps the opponents who agreed to a rematch.
  void Match(bool again);
  std::string RandomName() const;
  void RandomAvatar(int index);

 private:
  void OnInit() override;
  std::vector<BattleUserData> userList_;
};

}  // namespace tempodash
