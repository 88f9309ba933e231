#pragma once
// One task: a daily task (claimable once a day, counted from zero every day)
// or an achievement (claimable again and again, with a target that grows by
// its base each time). The definition comes from the task file; the two
// counters come from the player's record and are kept there by TaskManager.
#include <cstdint>
#include <string>

#include "core/JsonText.h"

namespace tempodash {

struct TaskData {
  // What counts as progress.
  enum class TaskType : int32_t { UNLOCKSONG = 1, SCORE = 2, VIDEO = 3, REVIVE = 4, STAR = 5, CROWN = 6 };
  // What a claim pays.
  enum class RewardType : int32_t { COIN = 1, POWER = 2 };

  int taskType = 0;
  int rewardType = 0;
  bool isAchievement = false;
  std::string describe;
  // For achievements, the current target: the file's target times (completeCount + 1).
  int taskNum = 0;
  int rewardNum = 0;
  int id = 0;
  // Times claimed; a daily task holds 0 or 1 for today.
  int completeCount = 0;
  // Progress so far; it keeps counting past the target and is not reduced by a claim.
  int completeValue = 0;

  // Reads one element of the task file: members "id", "sec", "taskNum",
  // "rewardNum", "isAchievement", "type" and "rewardType", each through its
  // text, so numbers may be JSON numbers or numeric texts. It is an
  // achievement exactly when "isAchievement" reads "1". Throws on a missing
  // member or a number that does not read. The counters stay 0.
  static TaskData FromJson(const Json& element);

  // Target reached (an achievement's current target).
  bool IsReached() const { return completeValue >= taskNum; }
  // Reached, and for a daily task not yet claimed today.
  bool CanClaim() const { return IsReached() && (isAchievement || completeCount <= 0); }
};

}  // namespace tempodash
