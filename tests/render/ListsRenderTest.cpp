// The leaderboard and the task panel drawn at the two screen shapes the game
// must read well on, checked by pixels: medals and the player's orange row on
// the board; the open tab, a reached task's collect button and a counting
// task's bar in the task list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "core/GameConfig.h"
#include "data/PlayerLocalData.h"
#include "data/RankManager.h"
#include "data/TaskManager.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "progress/RankItem.h"
#include "progress/RankListView.h"
#include "progress/RankPanel.h"
#include "progress/TaskItem.h"
#include "progress/TaskListView.h"
#include "progress/TaskPanel.h"
#include "tests/render/PanelRenderFixture.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

constexpr const char* kTasks = R"([
  {"id": 1, "sec": "Score {0} points today", "taskNum": 5000, "rewardNum": 100, "isAchievement": 0, "type": 2, "rewardType": 1},
  {"id": 3, "sec": "Watch {0} videos today", "taskNum": 4, "rewardNum": 150, "isAchievement": 0, "type": 3, "rewardType": 1},
  {"id": 4, "sec": "Revive {0} times today", "taskNum": 2, "rewardNum": 3, "isAchievement": 0, "type": 4, "rewardType": 2},
  {"id": 101, "sec": "Watch {0} videos in total", "taskNum": 10, "rewardNum": 200, "isAchievement": 1, "type": 3, "rewardType": 1}
])";

class ListsRenderTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    PlayerLocalData::InitData();
    PlayerLocalData::SetCoin(2480);
  }
  void TearDown() override {
    PanelRenderTest::TearDown();
    DateTime::SetClock(nullptr);
  }
};

TEST_P(ListsRenderTest, TheLeaderboardShowsMedalsAndThePlayersRow) {
  engine::Random::InitState(3);
  auto song = std::make_shared<SongData>();
  song->SetSongID(7);
  song->SetLevelID(1007);
  song->SetSongName("Coral Drift");
  RankManager::Instance()->RandomListData(20000, 40000, 7);
  const std::vector<RankData> board = RankManager::Instance()->RankDataList();
  const int best = board[3].Score() + 5;  // fourth place, or third when two rivals tie above
  const size_t place = static_cast<size_t>(
      std::count_if(board.begin(), board.end(), [&](const RankData& r) { return r.Score() > best; }));
  // The player's row, merged as the results merge it.
  RankData mine;
  mine.SetScore(best);
  mine.Person().SetUserId(GameConfig::myLocalId);
  RankManager::Instance()->AddMyRank(mine);
  auto* panel = dynamic_cast<RankPanel*>(UIManager::Instance()->ShowPanel(UIType::RANK, true));
  ASSERT_TRUE(panel);
  panel->InitData(song);
  host->StepSeconds(1.0f);
  render::CapturedFrame frame = Capture("rank_" + tag + ".png");

  std::vector<RankItem*> rows;
  for (engine::GameObject* o : panel->rankListView.Get()->LiveRows()) rows.push_back(o->GetComponent<RankItem>());
  std::sort(rows.begin(), rows.end(), [](RankItem* a, RankItem* b) { return a->index() < b->index(); });
  ASSERT_GE(rows.size(), 5u);
  // The list reaches down towards the bottom bar at either shape: several rows show.
  EXPECT_GE(rows.size(), 6u);
  // The gold medal of the first place.
  Box medal = BoxOf(rows[0]->imRank.Get()->gameObject());
  EXPECT_GT(Count(frame, medal, {1.0f, 0.80f, 0.15f}, 30), Area(medal) / 4);
  // The player's row: "You" in orange; a rival's name in teal.
  ASSERT_EQ(rows[place]->textName.Get()->text(), "You");
  EXPECT_GT(Count(frame, BoxOf(rows[place]->textName.Get()->gameObject()), glm::vec3(RankItem::kMyNameColor), 40), 60);
  EXPECT_GT(Count(frame, BoxOf(rows[0]->textName.Get()->gameObject()), glm::vec3(RankItem::kNameColor), 40), 60);
  // The fourth place reads as a number, the scores in white.
  EXPECT_GT(Count(frame, BoxOf(rows[4]->textRank.Get()->gameObject()), UIStyle::kTextMuted, 40), 20);
  EXPECT_GT(Count(frame, BoxOf(rows[0]->textScore.Get()->gameObject()), UIStyle::kText, 40), 80);
  // Rows stay inside the list's area: nothing of a row over the bottom bar.
  Box bar = BoxOf(panel->buttom.Get());
  Box list = BoxOf(panel->scrollView.Get());
  EXPECT_LE(list.y1, bar.y0 + 1);
}

TEST_P(ListsRenderTest, TheTaskPanelShowsTheDailyTabAndWhatCanBeCollected) {
  DateTime::SetClock([] { return DateTime{2026, 6, 15, 10, 30, 0}; });
  engine::Resources::AddMemory(TaskManager::kTaskFile, kTasks);
  TaskManager* tasks = TaskManager::Instance();
  tasks->AddCompValueByType(TaskData::TaskType::SCORE, 6000);
  tasks->AddCompValueByType(TaskData::TaskType::VIDEO, 2);
  auto* panel = dynamic_cast<TaskPanel*>(UIManager::Instance()->ShowPanel(UIType::TASK, true));
  ASSERT_TRUE(panel);
  host->StepSeconds(1.0f);
  render::CapturedFrame frame = Capture("tasks_" + tag + ".png");

  // The open daily tab is a teal pill; the achievements tab only its label.
  Box daily = BoxOf(panel->dailyBtn.Get()->gameObject());
  Box achieve = BoxOf(panel->achiveBtn.Get()->gameObject());
  EXPECT_GT(Count(frame, daily, UIStyle::kTeal, 8), Area(daily) / 3);
  EXPECT_LT(Count(frame, achieve, UIStyle::kTeal, 8), Area(achieve) / 20);
  EXPECT_TRUE(panel->daRed.Get()->activeSelf());

  TaskItem* reached = nullptr;
  TaskItem* counting = nullptr;
  for (engine::GameObject* o : panel->taskView.Get()->LiveRows()) {
    auto* item = o->GetComponent<TaskItem>();
    if (item->curData->id == 1) reached = item;
    if (item->curData->id == 3) counting = item;
  }
  ASSERT_TRUE(reached && counting);
  // A reached task: the gold collect button.
  Box claim = BoxOf(reached->getBtn.Get());
  EXPECT_GT(Count(frame, claim, UIStyle::kGold, 10), Area(claim) / 3);
  // A counting task at 2 of 4: teal over the left half of its bar, not the right.
  Box bar = BoxOf(counting->progress.Get()->gameObject());
  const int mid = (bar.x0 + bar.x1) / 2;
  Box left{bar.x0 + 8, bar.y0, mid - 8, bar.y1};
  Box right{mid + 8, bar.y0, bar.x1 - 8, bar.y1};
  EXPECT_GT(Count(frame, left, UIStyle::kTeal, 8), Area(left) / 3);
  EXPECT_LT(Count(frame, right, UIStyle::kTeal, 8), Area(right) / 20);
  // Texts inside their rectangles: the task line and the coins in white.
  EXPECT_GT(Count(frame, BoxOf(reached->desText.Get()->gameObject()), UIStyle::kText, 40), 150);
  EXPECT_GT(Count(frame, BoxOf(panel->coinText.Get()->gameObject()), UIStyle::kText, 40), 60);

  // Collected: the done mark in place of the button.
  reached->BtnGetClick();
  host->StepSeconds(2.0f);  // the tip has gone
  render::CapturedFrame after = Capture("tasks_collected_" + tag + ".png");
  EXPECT_LT(Count(after, claim, UIStyle::kGold, 10), Area(claim) / 20);
  Box done = BoxOf(reached->compeletIcon.Get());
  EXPECT_GT(Count(after, done, UIStyle::kTeal, 10), Area(done) / 8);
  EXPECT_FALSE(panel->daRed.Get()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, ListsRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
