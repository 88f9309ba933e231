#pragma once
// The icons of the leaderboard and the task list, painted in code as small
// anti-aliased pictures and registered once as picture sprites under
// "Lists/...": the six task kinds, the energy bolt, the done tick, the three
// medals and the default avatar.
#include <array>
#include <string>

namespace tempodash {

class ListArt {
 public:
  // Task kinds in type order: unlock a song, score, video, revive, star, crown.
  static constexpr std::array<const char*, 6> kTaskIcons = {"Lists/taskUnlock", "Lists/taskScore", "Lists/taskVideo",
                                                            "Lists/taskRevive", "Lists/taskStar",  "Lists/taskCrown"};
  static constexpr const char* kEnergy = "Lists/energy";
  static constexpr const char* kDone = "Lists/done";
  static constexpr std::array<const char*, 3> kMedals = {"Lists/medal1", "Lists/medal2", "Lists/medal3"};
  static constexpr const char* kDefaultAvatar = "Lists/defaultAvatar";

  // Idempotent.
  static void RegisterSprites();
  // The built-in avatar picture at `path` ("Avatar/robot_avatar_512"), decoded
  // and rounded on first use and kept as a sprite under that name; `fallback`
  // when there is no such picture.
  static std::string AvatarSprite(const std::string& path, const std::string& fallback);
};

}  // namespace tempodash
