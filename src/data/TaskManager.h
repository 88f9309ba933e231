#pragma once
// The player's tasks: the definitions of the built-in "GameData/task", each
// task's progress in the player's key-value store, the once-a-day reset of the
// daily tasks, progress reported by the other screens, and whether anything
// can be claimed (the badge of the task button).
//
// It lives on a persistent object named "TaskManager", made on first use of
// Instance(); destroying that object resets it. The daily reset runs when the
// object is created, so a session that goes on past midnight keeps the day's
// tasks until the next launch. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/PersistentManager.h"
#include "data/TaskData.h"

namespace tempodash {

class TaskManager : public PersistentManager<TaskManager> {
 public:
  static constexpr const char* kObjectName = "TaskManager";
  // Shared records: a task row holds the same record the manager counts on.
  using TaskList = std::vector<std::shared_ptr<TaskData>>;

  static constexpr const char* kTaskFile = "GameData/task";
  static constexpr const char* kDailyTaskTimeKey = "DailyTaskTime";

  const TaskList& DailyTaskList() const { return dailyTaskList_; }
  void SetDailyTaskList(TaskList list) { dailyTaskList_ = std::move(list); }
  const TaskList& AchiveTaskList() const { return achiveTaskList_; }
  void SetAchiveTaskList(TaskList list) { achiveTaskList_ = std::move(list); }

  // Reads the task file into the two lists, in file order, with each task's
  // stored counters; an achievement's target becomes base x (completeCount + 1).
  // A damaged file leaves the lists empty and a damaged element is skipped,
  // both reported in the developer log.
  void LoadData();
  // On a later calendar day (or year) than the stored "DailyTaskTime": stores
  // now and sets both counters of every daily task to 0.
  void UpdateDailyTask();

  // Adds `value` to the progress of every task of `type`, achievements and
  // daily tasks alike, stores it and raises TaskRedRefresh. Progress is not
  // capped by the target; it stops at the largest value the record can hold.
  void AddCompValueByType(TaskData::TaskType type, int value);

  void SaveData(const TaskData& data);
  void SaveCompeletValue(const TaskData& data);
  void SaveCompeletCount(const TaskData& data);

  bool GetCanReward() const;
  // Some daily task reached and not claimed today.
  bool GetCanDailyTaskReward() const;
  // Some achievement reached.
  bool GetCanAchiveTaskReward() const;
  // Unclaimed daily tasks first.
  void SortDailyTaskList();

  // Claims `data` when it can be claimed: pays its reward into the player's
  // coins or energy, counts the claim, raises an achievement's target to the
  // next multiple of its base, stores both counters and raises
  // RefreshCoinLife and TaskRedRefresh from `sender` (the manager when null).
  // Returns false and changes nothing when the task cannot be claimed.
  bool ClaimReward(TaskData& data, engine::Component* sender = nullptr);

 private:
  void OnInit() override;

  TaskList dailyTaskList_;
  TaskList achiveTaskList_;
};

}  // namespace tempodash
