/*
 * Keeps the player's tasks in two lists, daily and achievements, and mirrors their counters in the
 * key-value store under keys made from the task id. Starting up loads the definitions with their
 * stored counters, then clears the daily ones if the day has changed. After that, progress reports
 * raise the values, and a claim pays out, counts itself and moves an achievement's target on. Both
 * progress and claims are stored before the events go out, so a badge that refreshes on them sees
 * current numbers.
 */
#include "data/TaskManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/DateTime.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"

namespace tempodash {

using engine::PlayerPrefs;

namespace {
// The id alone names the stored counters, for daily tasks and achievements alike, so ids must be
// unique across both lists and stay the same between releases.
std::string CountKey(int id) { return "TaskCompleteCount" + std::to_string(id); }
std::string ValueKey(int id) { return "TaskCompleteValue" + std::to_string(id); }

// Scores pile up in the running totals for as long as the game is played; a
// total that wrapped round would turn the player's progress negative.
int Saturate(int64_t value) {
  constexpr int64_t lo = std::numeric_limits<int>::min();
  constexpr int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, lo, hi));
}

// Widened to 64 bits before the addition and the product, so neither can overflow before Saturate
// cuts the result to int.
int AchievementTarget(int base, int completeCount) {
  return Saturate(static_cast<int64_t>(base) * (static_cast<int64_t>(completeCount) + 1));
}
}  // namespace

void TaskManager::OnInit() {
  // Loading comes first because the daily reset walks the list it fills; on an empty list the
  // reset would store the new date and clear no counters.
  LoadData();
  UpdateDailyTask();
}

void TaskManager::LoadData() {
  dailyTaskList_.clear();
  achiveTaskList_.clear();
  Json document;
  try {
    std::optional<std::string> text = engine::Resources::LoadText(kTaskFile);
    if (!text) throw std::runtime_error("the file is missing");
    document = JsonText::Parse(*text);
    if (!document.is_array()) throw std::runtime_error("the file must hold an array of tasks");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("tasks: cannot read ") + kTaskFile + ": " + e.what());
    return;
  }
  size_t index = 0;
  for (const Json& element : document) {
    // Raised before the element is read, so the log counts tasks from 1 and skipped ones keep
    // their place in the count.
    ++index;
    TaskData read;
    try {
      read = TaskData::FromJson(element);
    } catch (const std::exception& e) {
      // One bad definition must not take the other tasks away from the player.
      engine::Log::Error("tasks: skipping task " + std::to_string(index) + " of " + kTaskFile + ": " + e.what());
      continue;
    }
    auto data = std::make_shared<TaskData>(std::move(read));
    data->completeCount = PlayerPrefs::GetInt(CountKey(data->id), 0);
    data->completeValue = PlayerPrefs::GetInt(ValueKey(data->id), 0);
    if (data->isAchievement) {
      // With a base of 10 and two claims stored, the target becomes 10 x 3 = 30. Only the claim
      // count is stored, so the target is worked out again on each load.
      data->taskNum = AchievementTarget(data->taskNum, data->completeCount);
      achiveTaskList_.push_back(std::move(data));
    } else {
      dailyTaskList_.push_back(std::move(data));
    }
  }
  engine::Log::Debug("tasks: " + std::to_string(dailyTaskList_.size()) + " daily tasks");
  engine::Log::Debug("tasks: " + std::to_string(achiveTaskList_.size()) + " achievements");
}

void TaskManager::UpdateDailyTask() {
  const DateTime last =
      DateTime::ParseRecordText(PlayerPrefs::GetString(kDailyTaskTimeKey, PlayerLocalData::kDefaultDate));
  const DateTime now = DateTime::Now();
  // The day of the year is compared as well as the year: day 41 after day 40 resets, and so does
  // day 1 of the next year although its day number is lower.
  if (now.year <= last.year && now.DayOfYear() <= last.DayOfYear()) return;
  PlayerPrefs::SetString(kDailyTaskTimeKey, now.ToRecordText());
  for (const auto& data : dailyTaskList_) {
    data->completeCount = 0;
    data->completeValue = 0;
    SaveData(*data);
  }
}

void TaskManager::AddCompValueByType(TaskData::TaskType type, int value) {
  const int wanted = static_cast<int>(type);
  for (const TaskList* list : {&achiveTaskList_, &dailyTaskList_}) {
    for (const auto& data : *list) {
      if (data->taskType != wanted) continue;
      // The sum is made in 64 bits, so a large score added to a nearly full total stops at the int
      // limit.
      data->completeValue = Saturate(static_cast<int64_t>(data->completeValue) + value);
      SaveCompeletValue(*data);
    }
  }
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::TaskRedRefresh, this);
}

void TaskManager::SaveData(const TaskData& data) {
  SaveCompeletValue(data);
  SaveCompeletCount(data);
}

void TaskManager::SaveCompeletValue(const TaskData& data) {
  PlayerPrefs::SetInt(ValueKey(data.id), data.completeValue);
}

void TaskManager::SaveCompeletCount(const TaskData& data) {
  PlayerPrefs::SetInt(CountKey(data.id), data.completeCount);
}

bool TaskManager::GetCanReward() const { return GetCanDailyTaskReward() || GetCanAchiveTaskReward(); }

bool TaskManager::GetCanDailyTaskReward() const {
  // A daily task's claim count blocks it until the reset puts it back to 0.
  return std::any_of(dailyTaskList_.begin(), dailyTaskList_.end(),
                     [](const auto& d) { return d->completeValue >= d->taskNum && d->completeCount <= 0; });
}

bool TaskManager::GetCanAchiveTaskReward() const {
  // The claim count is not looked at here: each claim raises the target instead, and that decides
  // whether another one is due.
  return std::any_of(achiveTaskList_.begin(), achiveTaskList_.end(),
                     [](const auto& d) { return d->completeValue >= d->taskNum; });
}

void TaskManager::SortDailyTaskList() {
  // The sort is stable, so tasks with equal claim counts keep their order among themselves. It
  // reorders the manager's own list.
  std::stable_sort(dailyTaskList_.begin(), dailyTaskList_.end(),
                   [](const auto& a, const auto& b) { return a->completeCount < b->completeCount; });
}

bool TaskManager::ClaimReward(TaskData& data, engine::Component* sender) {
  // Tested before anything is paid, so a repeated call on a claimed daily task pays nothing.
  if (!data.CanClaim()) return false;
  if (data.rewardType == static_cast<int>(TaskData::RewardType::POWER))
    PlayerLocalData::SetPower(Saturate(static_cast<int64_t>(PlayerLocalData::Power()) + data.rewardNum));
  else if (data.rewardType == static_cast<int>(TaskData::RewardType::COIN))
    PlayerLocalData::SetCoin(Saturate(static_cast<int64_t>(PlayerLocalData::Coin()) + data.rewardNum));
  const int count = data.completeCount = Saturate(static_cast<int64_t>(data.completeCount) + 1);
  if (data.isAchievement) {
    // The current target is base x count, so the base comes back by division.
    const int base = count > 1 ? data.taskNum / count : data.taskNum;
    // With base 10 and one earlier claim the target is 20; this claim makes count 2, so base is 20
    // / 2 = 10 and the new target 10 x 3 = 30. Progress stays as it was, so a value of 35 can be
    // claimed at 10, 20 and 30 before it falls short of 40.
    data.taskNum = AchievementTarget(base, count);
  }
  SaveCompeletValue(data);
  SaveCompeletCount(data);
  engine::Component* from = sender ? sender : this;
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RefreshCoinLife, from);
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::TaskRedRefresh, from);
  return true;
}

}  // namespace tempodash
