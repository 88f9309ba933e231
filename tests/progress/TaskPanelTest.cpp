// The task panel over the real task manager: the daily tab on opening, the
// red dots, the rows' states, and collecting a reward into the player's
// record exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DateTime.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/TaskItem.h"
#include "progress/TaskListView.h"
#include "progress/TaskPanel.h"
#include "tests/support/GameHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

using Type = TaskData::TaskType;

// Two daily tasks (coins, energy) and two achievements (coins, energy).
constexpr const char* kTasks = R"([
  {"id": 1, "sec": "Score {0} points today", "taskNum": 5000, "rewardNum": 100, "isAchievement": 0, "type": 2, "rewardType": 1},
  {"id": 2, "sec": "Revive {0} times today", "taskNum": 2, "rewardNum": 3, "isAchievement": 0, "type": 4, "rewardType": 2},
  {"id": 101, "sec": "Watch {0} videos in total", "taskNum": 10, "rewardNum": 200, "isAchievement": 1, "type": 3, "rewardType": 1},
  {"id": 102, "sec": "Reach 3 stars on {0} songs", "taskNum": 3, "rewardNum": 5, "isAchievement": 1, "type": 5, "rewardType": 2}
])";

class TaskPanelTest : public ::testing::Test {
 protected:
  // The order matters: the clock is fixed and the task table placed in Resources before the task
  // manager is asked for, and InitData runs before the starting balances are set, so they are not
  // overwritten by loading.
  void SetUp() override {
    host = std::make_unique<GameHost>(720, 1280);
    DateTime::SetClock([] { return DateTime{2026, 6, 15, 10, 30, 0}; });
    engine::Resources::AddMemory(TaskManager::kTaskFile, kTasks);
    PlayerLocalData::InitData();
    PlayerLocalData::SetCoin(100);
    // Zero stored energy lets a later reward be read as an exact amount, and shows that the
    // panel's "Max" label does not follow this number.
    PlayerLocalData::SetPower(0);
    tasks = TaskManager::Instance();
  }
  void TearDown() override {
    // The host goes first, while the fixed clock is still in place, so nothing it does on the way
    // down sees the real date.
    host.reset();
    DateTime::SetClock(nullptr);
  }
  TaskPanel* Open() {
    // The cast gives null if the manager returns no TaskPanel. Callers store the result in the
    // panel member, which Row reads, so Row must not be called before that.
    auto* panel = dynamic_cast<TaskPanel*>(UIManager::Instance()->ShowPanel(UIType::TASK, false));
    host->Step();
    return panel;
  }
  // The live row bound to task `id`.
  TaskItem* Row(int id) {
    // Rows are matched by the data bound to them, not by position, and a row without data is
    // passed over. A miss records a failure without ending the test and returns null, so callers
    // assert on the result.
    for (engine::GameObject* o : panel->taskView.Get()->LiveRows())
      if (auto* item = o->GetComponent<TaskItem>())
        if (item->curData && item->curData->id == id) return item;
    ADD_FAILURE() << "no row for task " << id;
    return nullptr;
  }
  // An empty reference gives an empty string, so a missing label fails a comparison instead of
  // crashing the test.
  static std::string Text(const engine::Ref<engine::Text>& t) { return t.Get() ? t.Get()->text() : ""; }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
  // The fill image sits inside the bar object, so the parent's active flag tells whether the bar
  // is shown.
  static bool BarShown(TaskItem* row) { return row->progress.Get()->gameObject()->parent()->activeSelf(); }
  std::string Tip() const { return host->Text("UIManager/TipPanel/bg/Text"); }

  std::unique_ptr<GameHost> host;
  TaskManager* tasks = nullptr;
  TaskPanel* panel = nullptr;
};

TEST_F(TaskPanelTest, OpensOnTheDailyTabWithARedDotWhereARewardWaits) {
  tasks->AddCompValueByType(Type::SCORE, 6000);  // daily task 1 reached; no achievement reached
  panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->shownType(), 1);
  // The selected tab is told by its image's alpha: 1 when chosen, 0 when not.
  EXPECT_EQ(panel->dailyBtn.Get()->color().a, 1.0f);
  EXPECT_EQ(panel->achiveBtn.Get()->color().a, 0.0f);
  EXPECT_TRUE(Shown(panel->daRed));
  EXPECT_FALSE(Shown(panel->acRed));
  EXPECT_EQ(Text(panel->coinText), "100");
  EXPECT_EQ(Text(panel->lifeText), "Max");
  // Two of the four tasks in the table are daily ones.
  EXPECT_EQ(panel->taskView.Get()->listCount, 2);

  TaskItem* reached = Row(1);
  ASSERT_TRUE(reached);
  EXPECT_EQ(Text(reached->desText), "Score 5000 points today");
  EXPECT_EQ(Text(reached->progressText), "6000/5000");
  // 6000 of 5000 would be 1.2, so the fill has to be limited to 1 while the text keeps the real
  // count.
  EXPECT_FLOAT_EQ(reached->progress.Get()->fillAmount(), 1.0f) << "the bar stops at full past the target";
  EXPECT_TRUE(Shown(reached->getBtn));
  EXPECT_FALSE(BarShown(reached));
  TaskItem* counting = Row(2);
  ASSERT_TRUE(counting);
  EXPECT_FALSE(Shown(counting->getBtn));
  EXPECT_TRUE(BarShown(counting));
  // Reward type 2 uses the second sprite, at index 1.
  EXPECT_EQ(counting->rewardIcon.Get()->sprite(), counting->rewardSp[1]) << "energy reward";

  // The achievements tab, then hidden and opened again: back on the daily tab.
  panel->ShowType(0);
  EXPECT_EQ(panel->taskView.Get()->taskList, tasks->AchiveTaskList());
  EXPECT_EQ(panel->achiveBtn.Get()->color().a, 1.0f);
  panel->ShowType(7);  // not a tab: nothing changes
  EXPECT_EQ(panel->shownType(), 0);
  // Hidden while the achievements tab is selected, so the daily tab seen after reopening can't be
  // left over from before.
  UIManager::Instance()->HidePanel(UIType::TASK, false);
  Open();
  EXPECT_EQ(panel->shownType(), 1);
  EXPECT_EQ(panel->taskView.Get()->taskList, tasks->DailyTaskList());
}

TEST_F(TaskPanelTest, ADailyRewardIsCollectedOnceAndStored) {
  tasks->AddCompValueByType(Type::SCORE, 6000);
  panel = Open();
  int refreshes = 0;
  struct Owner : engine::Component {};
  auto* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
  // Registered after the panel has opened, so refreshes caused by opening are not counted. Only a
  // count above zero is required, since one claim may post more than one.
  EventManager<MainSceneEvent>::AddListener(MainSceneEvent::RefreshCoinLife, owner,
                                            [&](engine::Component*) { ++refreshes; });

  // A player's tap at the button's place on the screen.
  auto* button = engine::RectTransform::Of(Row(1)->getBtn.Get());
  // The layout is brought up to date first, as the tap uses the button's real screen position and
  // a stale rectangle could miss it.
  button->canvas()->UpdateLayout();
  host->TapAt(button->ScreenRect().center());
  EXPECT_EQ(PlayerLocalData::Coin(), 200);
  EXPECT_EQ(Tip(), "Got 100 cash.");
  EXPECT_GT(refreshes, 0);
  // Looked up again by id, in case the claim made the list bind its rows anew.
  TaskItem* row = Row(1);
  EXPECT_TRUE(Shown(row->compeletIcon));
  EXPECT_FALSE(Shown(row->getBtn));
  EXPECT_FALSE(BarShown(row));
  EXPECT_FALSE(Shown(panel->daRed)) << "the badge follows the claim";
  EXPECT_EQ(Text(panel->coinText), "200");

  // A second tap of the same row pays nothing, even with more progress counted.
  tasks->AddCompValueByType(Type::SCORE, 6000);
  // Called directly because the button is now hidden. The count stands at 12000, more than twice
  // the target of 5000, yet a daily task pays only once.
  row->BtnGetClick();
  EXPECT_EQ(PlayerLocalData::Coin(), 200);
  EXPECT_EQ(row->curData->completeCount, 1);

  // Stored: the next launch reads the coins and the claim back.
  engine::PlayerPrefs::Close();
  // Closing the preferences and loading again stands in for a restart, so the values below come
  // from storage and not from memory.
  PlayerLocalData::InitData();
  EXPECT_EQ(PlayerLocalData::Coin(), 200);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TaskCompleteCount1"), 1);
  // 6000 + 6000: progress made after the claim is stored too, though it earns nothing more.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TaskCompleteValue1"), 12000);
}

TEST_F(TaskPanelTest, AnAchievementRaisesItsTargetByItsBaseAndPaysEnergy) {
  panel = Open();
  panel->ShowType(0);
  tasks->AddCompValueByType(Type::VIDEO, 12);
  tasks->AddCompValueByType(Type::STAR, 3);
  // The tab is shown a second time so that its rows take up the progress added since the first.
  panel->ShowType(0);

  TaskItem* videos = Row(101);
  ASSERT_TRUE(videos);
  videos->BtnGetClick();
  EXPECT_EQ(PlayerLocalData::Coin(), 300);
  // The claim adds the base target of 10 to the current one and keeps the progress, so 12/10
  // becomes 12/20 and the bar returns.
  EXPECT_EQ(Text(videos->progressText), "12/20");
  EXPECT_TRUE(BarShown(videos));
  EXPECT_FALSE(Shown(videos->compeletIcon)) << "an achievement never shows the done mark";
  tasks->AddCompValueByType(Type::VIDEO, 8);
  // Progress was added through the manager, behind the row's back, so the row is refreshed before
  // the claim.
  videos->RefreshData();
  videos->BtnGetClick();
  // 12 + 8 = 20 just meets the raised target, so a second 200 coins are paid. The target grows by
  // 10 again, to 30, and does not double to 40.
  EXPECT_EQ(Text(videos->progressText), "20/30");
  EXPECT_EQ(PlayerLocalData::Coin(), 500);

  TaskItem* stars = Row(102);
  ASSERT_TRUE(stars);
  stars->BtnGetClick();
  EXPECT_EQ(PlayerLocalData::Power(), 5);
  EXPECT_EQ(Tip(), "Got 5 energy.");
  // Reaching the target exactly is enough: 3 of 3 pays, and the next target is 3 + 3 = 6.
  EXPECT_EQ(Text(stars->progressText), "3/6");
}

TEST_F(TaskPanelTest, CollectingBeforeTheTargetPaysNothing) {
  // One short of the target of 10, the closest count that must still be refused.
  tasks->AddCompValueByType(Type::VIDEO, 9);
  panel = Open();
  panel->ShowType(0);
  TaskItem* row = Row(101);
  ASSERT_TRUE(row);
  EXPECT_FLOAT_EQ(row->progress.Get()->fillAmount(), 0.9f);
  // Calling the handler directly goes past the button's visibility, so the refusal has to come
  // from the claim itself.
  row->BtnGetClick();
  EXPECT_EQ(PlayerLocalData::Coin(), 100);
  EXPECT_EQ(row->curData->completeCount, 0);
  // A refused claim must also leave the target alone, or the achievement would move further away
  // unpaid.
  EXPECT_EQ(row->curData->taskNum, 10);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TaskCompleteCount101"), 0);
}

// Covers one, two and no placeholders and an empty text; the last two must come back unchanged.
TEST(TaskItemText, TheTargetGoesIntoEveryPlaceholder) {
  struct Case {
    const char* describe;
    int target;
    const char* shown;
  } cases[] = {
      {"Score {0} points today", 5000, "Score 5000 points today"},
      {"Watch videos", 3, "Watch videos"},
      {"{0} of {0}", 7, "7 of 7"},
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    // Only the text and the target are filled in, as Describe is static and needs neither a row
    // nor a panel.
    TaskData d;
    d.describe = c.describe;
    d.taskNum = c.target;
    EXPECT_EQ(TaskItem::Describe(d), c.shown) << c.describe;
  }
}

}  // namespace
}  // namespace tempodash::test
