/*
 * Checks the daily tasks and achievements: reading the task file, counting progress, paying
 * rewards and starting daily tasks afresh on a new day. The fixture supplies a task file in memory
 * and a clock under the test's control, and Launch() rebuilds the manager from that file and the
 * saved counters. Progress enters through AddCompValueByType, is saved per task id, and raises the
 * event behind the badge. ClaimReward then pays out and raises a second event. Tests that prepare
 * saved counters or another date must do so before Launch().
 */
#include "data/TaskManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/DateTime.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/PlayerLocalData.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

using engine::PlayerPrefs;
using Type = TaskData::TaskType;

// Two daily tasks and two achievements, with numbers both as JSON numbers and
// as texts, as the task file may hold them.
constexpr const char* kTasks = R"([
  {"id": 1, "sec": "Score {0} points today", "taskNum": 5000, "rewardNum": 100, "isAchievement": 0, "type": 2, "rewardType": 1},
  {"id": "2", "sec": "Revive {0} times today", "taskNum": "2", "rewardNum": "3", "isAchievement": "0", "type": "4", "rewardType": "2"},
  {"id": 101, "sec": "Score {0} points in total", "taskNum": 10, "rewardNum": 300, "isAchievement": "1", "type": 2, "rewardType": 1},
  {"id": 102, "sec": "Watch {0} videos in total", "taskNum": 10, "rewardNum": 200, "isAchievement": 1, "type": 3, "rewardType": 2}
])";

// Base for the task tests. GoogleTest builds a new fixture for each test, so the clock value and
// the event counts start afresh each time.
class TaskManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The clock and the task file are put in place before a manager exists, because the manager
    // reads both while it loads.
    SetClock({2026, 6, 15, 10, 30, 0});
    engine::Resources::AddMemory(TaskManager::kTaskFile, kTasks);
    PlayerLocalData::InitData();
  }
  void TearDown() override {
    // The installed clock reads a member of this fixture, so it has to be taken out before the
    // fixture is destroyed.
    DateTime::SetClock(nullptr);
    EngineTest::TearDown();
  }
  // The installed function reads the member on each call, so the time stands still until a test
  // sets another one.
  void SetClock(DateTime t) {
    now = t;
    DateTime::SetClock([this] { return now; });
  }
  // The next launch: the manager is rebuilt from the file and the store.
  static TaskManager* Launch() {
    // An existing manager would simply be returned by Instance(), so it is destroyed first.
    // Managers and task references obtained before this call must not be used afterwards; look
    // them up again.
    if (TaskManager* tm = TaskManager::Existing()) engine::GameObject::DestroyImmediate(tm->gameObject());
    PlayerPrefs::Close();
    return TaskManager::Instance();
  }
  // Returns the record itself, not a copy, so a test may change it or pass it to ClaimReward. An
  // unknown id marks the test as failed and gives a shared dummy, which lets the test run on
  // without a null reference.
  static TaskData& Find(const TaskManager::TaskList& list, int id) {
    for (const auto& d : list)
      if (d->id == id) return *d;
    ADD_FAILURE() << "no task " << id;
    static TaskData none;
    return none;
  }
  static std::vector<int> Ids(const TaskManager::TaskList& list) {
    std::vector<int> ids;
    for (const auto& d : list) ids.push_back(d->id);
    return ids;
  }
  // Writes a task's two saved numbers directly, as if an earlier launch had left them: how often
  // it was claimed and how far it has got.
  static void Store(int id, int count, int value) {
    PlayerPrefs::SetInt("TaskCompleteCount" + std::to_string(id), count);
    PlayerPrefs::SetInt("TaskCompleteValue" + std::to_string(id), value);
  }
  // A missing entry reads as -1, which keeps it apart from a saved 0.
  static int StoredValue(int id) { return PlayerPrefs::GetInt("TaskCompleteValue" + std::to_string(id), -1); }
  static int StoredCount(int id) { return PlayerPrefs::GetInt("TaskCompleteCount" + std::to_string(id), -1); }

  // Counts TaskRedRefresh and RefreshCoinLife raises.
  struct Heard {
    int taskRed = 0;
    int coinLife = 0;
  };
  // Subscribes to both events and returns the running counts. Call it once per test: a second call
  // would add a second pair of listeners and count each event twice.
  Heard& Listen() {
    auto* owner = engine::GameObject::Create("Listener")->AddComponent<engine::Component>();
    EventManager<MainSceneEvent>::AddListener(MainSceneEvent::TaskRedRefresh, owner,
                                              [this](engine::Component*) { ++heard.taskRed; });
    EventManager<MainSceneEvent>::AddListener(MainSceneEvent::RefreshCoinLife, owner,
                                              [this](engine::Component*) { ++heard.coinLife; });
    return heard;
  }

  DateTime now;
  Heard heard;
};

// An achievement's target is its base number times one more than the claims made. With base 10 and
// two claims that is 10 x 3 = 30; task 102 has no claims and stays at 10.
TEST_F(TaskManagerTest, ReadsTheFileInOrderWithStoredProgressAndGrownTargets) {
  Store(1, 0, 1200);
  Store(101, 2, 25);  // claimed twice: the third target is 3 x 10
  TaskManager* tm = Launch();
  EXPECT_EQ(tm->gameObject()->name(), "TaskManager");
  EXPECT_EQ(Ids(tm->DailyTaskList()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(tm->AchiveTaskList()), (std::vector<int>{101, 102}));

  const TaskData& revive = Find(tm->DailyTaskList(), 2);  // every member given as text
  EXPECT_EQ(revive.taskType, static_cast<int>(Type::REVIVE));
  EXPECT_EQ(revive.rewardType, static_cast<int>(TaskData::RewardType::POWER));
  EXPECT_FALSE(revive.isAchievement);
  EXPECT_EQ(revive.describe, "Revive {0} times today");
  EXPECT_EQ(revive.taskNum, 2);
  EXPECT_EQ(revive.rewardNum, 3);

  const TaskData& score = Find(tm->AchiveTaskList(), 101);
  EXPECT_TRUE(score.isAchievement);
  EXPECT_EQ(score.taskNum, 30);
  EXPECT_EQ(score.completeCount, 2);
  EXPECT_EQ(score.completeValue, 25);
  EXPECT_EQ(Find(tm->AchiveTaskList(), 102).taskNum, 10);
  // Today's daily progress survives a launch on the same day.
  EXPECT_EQ(Find(tm->DailyTaskList(), 1).completeValue, 0) << "first launch: the fresh install resets";
  // The first launch recorded today's date, so progress saved from here on must survive a second
  // launch on the same day, unlike the 1200 stored before it.
  Find(tm->DailyTaskList(), 1).completeValue = 1200;
  tm->SaveData(Find(tm->DailyTaskList(), 1));
  EXPECT_EQ(Find(Launch()->DailyTaskList(), 1).completeValue, 1200);
}

// A file that is not a JSON array gives no tasks at all. Inside an array each element stands
// alone: a bad one is skipped and those after it are still read.
TEST_F(TaskManagerTest, ADamagedFileIsReportedAndLosesOnlyWhatIsDamaged) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<int> daily;
    std::vector<int> achievements;
  };
  const std::vector<Case> cases = {
      {"not JSON", "[{\"id\": 1,", {}, {}},
      {"not an array", R"({"id": 1})", {}, {}},
      {"bad elements skipped",
       R"([{"id": 1, "sec": "a", "taskNum": 5, "rewardNum": 1, "isAchievement": 0, "type": 2, "rewardType": 1},
           {"id": 2, "sec": "b", "taskNum": "five", "rewardNum": 1, "isAchievement": 0, "type": 2, "rewardType": 1},
           {"id": 3, "sec": "c", "rewardNum": 1, "isAchievement": 0, "type": 2, "rewardType": 1},
           {"id": 4, "sec": "d", "taskNum": 5, "rewardNum": 1, "isAchievement": true, "type": 2, "rewardType": 1},
           17,
           {"id": 5, "sec": "e", "taskNum": 5, "rewardNum": 1, "isAchievement": "1", "type": 2, "rewardType": 1}])",
       {1},
       {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Resources::AddMemory(TaskManager::kTaskFile, c.file);
    LogCapture log;
    TaskManager* tm = Launch();
    EXPECT_EQ(Ids(tm->DailyTaskList()), c.daily);
    EXPECT_EQ(Ids(tm->AchiveTaskList()), c.achievements);
    EXPECT_TRUE(log.Contains("tasks:"));
    // Adding progress must also work with both lists empty.
    tm->AddCompValueByType(Type::SCORE, 10);  // still usable
  }
}

// What counts is the calendar date, not the hours passed. 23:59 to 0:01 resets after two minutes,
// while 0:01 to 23:59 on one day does not reset after almost 24 hours. At the turn of the year
// both day and month number get smaller, yet it is still a new day.
TEST_F(TaskManagerTest, DailyTasksStartFromZeroOnANewDayOnly) {
  struct Case {
    const char* name;
    DateTime last;  // what "DailyTaskTime" holds; year 1 stands for no key
    DateTime launch;
    bool resets;
  };
  const std::vector<Case> cases = {
      {"fresh install", {1, 1, 1, 0, 0, 0}, {2026, 6, 15, 10, 30, 0}, true},
      {"next day", {2026, 6, 15, 23, 59, 0}, {2026, 6, 16, 0, 1, 0}, true},
      {"same day, later", {2026, 6, 15, 0, 1, 0}, {2026, 6, 15, 23, 59, 0}, false},
      {"1 January after 31 December", {2026, 12, 31, 22, 0, 0}, {2027, 1, 1, 8, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so a date left by the previous case would otherwise decide this
    // one.
    PlayerPrefs::DeleteAll();
    // Without a saved date the launch counts as a fresh install and resets.
    if (c.last.year > 1) PlayerPrefs::SetString(TaskManager::kDailyTaskTimeKey, c.last.ToRecordText());
    Store(1, 1, 7000);
    Store(2, 0, 1);
    Store(101, 1, 50);
    SetClock(c.launch);
    TaskManager* tm = Launch();
    const TaskData& daily = Find(tm->DailyTaskList(), 1);
    EXPECT_EQ(daily.completeCount, c.resets ? 0 : 1);
    EXPECT_EQ(daily.completeValue, c.resets ? 0 : 7000);
    // The reset has to reach the store as well as the records in memory, or the old counters would
    // come back on the next launch.
    EXPECT_EQ(StoredCount(1), c.resets ? 0 : 1);
    EXPECT_EQ(StoredValue(2), c.resets ? 0 : 1);
    EXPECT_EQ(Find(tm->AchiveTaskList(), 101).completeValue, 50) << "achievements are never reset";
    EXPECT_EQ(StoredCount(101), 1);
    if (c.resets) {
      // A reset records the date of this launch, which is what keeps the next launch on the same
      // day from resetting again.
      EXPECT_EQ(PlayerPrefs::GetString(TaskManager::kDailyTaskTimeKey), c.launch.ToRecordText());
    }

    // A second launch the same day keeps what was counted since.
    Store(1, 1, 6000);
    EXPECT_EQ(Find(Launch()->DailyTaskList(), 1).completeValue, 6000);
  }
}

// Tasks 1 and 101 share the score type and both take the full amount: 12345 + 5 = 12350. Each call
// raises the refresh event once, however many tasks it touches, and tasks of other types stay at
// 0.
TEST_F(TaskManagerTest, ProgressGoesToEveryTaskOfItsTypeAndRaisesTheBadgeRefresh) {
  TaskManager* tm = Launch();
  Heard& h = Listen();
  tm->AddCompValueByType(Type::SCORE, 12345);
  tm->AddCompValueByType(Type::SCORE, 5);
  EXPECT_EQ(h.taskRed, 2);
  EXPECT_EQ(Find(tm->DailyTaskList(), 1).completeValue, 12350);
  EXPECT_EQ(Find(tm->AchiveTaskList(), 101).completeValue, 12350);
  EXPECT_EQ(Find(tm->DailyTaskList(), 2).completeValue, 0);
  EXPECT_EQ(Find(tm->AchiveTaskList(), 102).completeValue, 0);
  EXPECT_EQ(StoredValue(1), 12350);
  EXPECT_EQ(StoredValue(101), 12350);
  EXPECT_EQ(StoredValue(2), 0);

  // A running total at the top of the record's range stays there rather than
  // wrapping round to a negative value.
  tm->AddCompValueByType(Type::SCORE, INT_MAX);
  EXPECT_EQ(Find(tm->AchiveTaskList(), 101).completeValue, INT_MAX);
  EXPECT_EQ(StoredValue(101), INT_MAX);
}

// A daily task can be claimed once a day when its target is reached. An achievement can be claimed
// again and again, with a target that grows after each claim.
TEST_F(TaskManagerTest, BadgeAndClaimsFollowTheDailyAndAchievementRules) {
  TaskManager* tm = Launch();
  EXPECT_FALSE(tm->GetCanReward());
  Heard& h = Listen();
  TaskData& revive = Find(tm->DailyTaskList(), 2);  // target 2, pays 3 energy
  TaskData& score = Find(tm->AchiveTaskList(), 101);  // base 10, pays 300 coins
  // Known starting amounts make the payouts visible: 4 + 3 = 7 energy and, after two claims, 50 +
  // 300 + 300 = 650 coins.
  PlayerLocalData::SetPower(4);
  PlayerLocalData::SetCoin(50);

  tm->AddCompValueByType(Type::REVIVE, 1);
  EXPECT_FALSE(tm->GetCanDailyTaskReward());
  EXPECT_FALSE(tm->ClaimReward(revive)) << "below the target";
  // 1 + 2 = 3 passes the target of 2, so both the daily check and the combined one turn true.
  tm->AddCompValueByType(Type::REVIVE, 2);
  EXPECT_TRUE(tm->GetCanDailyTaskReward());
  EXPECT_TRUE(tm->GetCanReward());
  EXPECT_TRUE(tm->ClaimReward(revive));
  EXPECT_EQ(PlayerLocalData::Power(), 7);
  EXPECT_EQ(revive.completeCount, 1);
  EXPECT_EQ(revive.completeValue, 3) << "a claim does not reduce progress";
  EXPECT_EQ(StoredCount(2), 1);
  EXPECT_EQ(h.coinLife, 1);
  // Claimed today: over the target and still counting, yet nothing to claim.
  tm->AddCompValueByType(Type::REVIVE, 1);
  EXPECT_EQ(revive.completeValue, 4);
  EXPECT_FALSE(tm->GetCanDailyTaskReward());
  EXPECT_FALSE(tm->ClaimReward(revive));
  EXPECT_EQ(PlayerLocalData::Power(), 7);

  // Achievement: targets 10, 20, 30 over a running total.
  tm->AddCompValueByType(Type::SCORE, 12);
  EXPECT_TRUE(tm->GetCanAchiveTaskReward());
  EXPECT_TRUE(tm->ClaimReward(score));
  EXPECT_EQ(score.taskNum, 20);
  EXPECT_EQ(score.completeValue, 12);
  EXPECT_FALSE(tm->GetCanAchiveTaskReward());
  tm->AddCompValueByType(Type::SCORE, 8);
  EXPECT_TRUE(tm->ClaimReward(score));
  EXPECT_EQ(score.taskNum, 30);
  EXPECT_EQ(score.completeCount, 2);
  EXPECT_EQ(PlayerLocalData::Coin(), 650);
  // One event for the energy claim and two for the coin claims; the refused claims raised none.
  EXPECT_EQ(h.coinLife, 3);

  // What was claimed comes back on the next launch, the same day.
  tm = Launch();
  EXPECT_EQ(Find(tm->AchiveTaskList(), 101).taskNum, 30);
  EXPECT_EQ(Find(tm->AchiveTaskList(), 101).completeValue, 20);
  EXPECT_EQ(Find(tm->DailyTaskList(), 2).completeCount, 1);
  EXPECT_FALSE(tm->GetCanReward());
}

// Sorting moves the claimed task 1 behind task 2 but must reorder the shared pointers, not copy
// records between them. Anything that holds a pointer to a task then still shows that same task.
TEST_F(TaskManagerTest, SortingPutsUnclaimedDailyTasksFirstAndRowsShareTheRecords) {
  TaskManager* tm = Launch();
  std::shared_ptr<TaskData> first = tm->DailyTaskList().front();
  // Exactly the target of the first daily task, so it can be claimed.
  tm->AddCompValueByType(Type::SCORE, 5000);
  ASSERT_TRUE(tm->ClaimReward(*first));
  tm->SortDailyTaskList();
  EXPECT_EQ(Ids(tm->DailyTaskList()), (std::vector<int>{2, 1}));
  EXPECT_EQ(tm->DailyTaskList().back(), first) << "a row keeps pointing at the task it shows";
}

// The builder asks for the manager in the middle of a scene load and must find both daily tasks
// already read. The same manager then outlives the next scene, and its list does not double.
TEST_F(TaskManagerTest, InstanceSurvivesSceneLoadsAndAnsweredWhileASceneIsBuilt) {
  TaskManager* seen = nullptr;
  size_t tasksSeen = 0;
  engine::SceneManager::Register("Menu", [&](engine::Scene&) {
    seen = TaskManager::Instance();
    tasksSeen = seen->DailyTaskList().size();
  });
  engine->Scenes().LoadScene("Menu");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(tasksSeen, 2u);
  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  engine->Scenes().LoadScene("Empty");
  EXPECT_EQ(TaskManager::Instance(), seen);
  EXPECT_EQ(seen->DailyTaskList().size(), 2u) << "loaded once";
  engine::GameObject::DestroyImmediate(seen->gameObject());
  EXPECT_EQ(TaskManager::Existing(), nullptr);
}

TEST_F(TaskManagerTest, TheBuiltInTaskFileLoads) {
  // Drops the task file put in memory by SetUp, so that the launch reads the one that comes with
  // the game.
  engine::Resources::ClearMemory();
  LogCapture log;
  TaskManager* tm = Launch();
  EXPECT_FALSE(tm->DailyTaskList().empty());
  EXPECT_FALSE(tm->AchiveTaskList().empty());
  EXPECT_FALSE(log.Contains("cannot read"));
  EXPECT_FALSE(log.Contains("skipping"));
  for (const auto* list : {&tm->DailyTaskList(), &tm->AchiveTaskList()})
    for (const auto& d : *list) {
      // Each task needs a type between 1 and 6 and a target above 0; a target of 0 would be
      // reached without any progress.
      EXPECT_GE(d->taskType, 1);
      EXPECT_LE(d->taskType, 6);
      EXPECT_GT(d->taskNum, 0);
    }
}

}  // namespace
}  // namespace tempodash::test
