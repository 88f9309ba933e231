// The leaderboard and the task panel drawn at the two screen shapes the game
// must read well on, checked by pixels: medals and the player's orange row on
// the board; the open tab, a reached task's collect button and a counting
// task's bar in the task list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "data/PlayerLocalData.h"
#include "data/RankManager.h"
#include "data/TaskManager.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/util/Random.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "tests/support/GameHost.h"
#include "ui/RankItem.h"
#include "ui/RankListView.h"
#include "ui/RankPanel.h"
#include "ui/TaskItem.h"
#include "ui/TaskListView.h"
#include "ui/TaskPanel.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

struct Box {
  int x0, y0, x1, y1;  // image pixels, rows from the top
};

constexpr const char* kTasks = R"([
  {"id": 1, "sec": "Score {0} points today", "taskNum": 5000, "rewardNum": 100, "isAchievement": 0, "type": 2, "rewardType": 1},
  {"id": 3, "sec": "Watch {0} videos today", "taskNum": 4, "rewardNum": 150, "isAchievement": 0, "type": 3, "rewardType": 1},
  {"id": 4, "sec": "Revive {0} times today", "taskNum": 2, "rewardNum": 3, "isAchievement": 0, "type": 4, "rewardType": 2},
  {"id": 101, "sec": "Watch {0} videos in total", "taskNum": 10, "rewardNum": 200, "isAchievement": 1, "type": 3, "rewardType": 1}
])";

class ListsRenderTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    const glm::ivec2 size = GetParam();
    tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    host = std::make_unique<GameHost>(size.x, size.y);
    std::string error;
    offscreen = render::OffscreenRenderer::Create(size.x, size.y, 4, &error);
    ASSERT_TRUE(offscreen) << error;
    PlayerLocalData::InitData();
    PlayerLocalData::SetCoin(2480);
  }
  void TearDown() override {
    offscreen.reset();
    host.reset();
    DateTime::SetClock(nullptr);
  }
  render::Image Capture(const std::string& png) {
    render::Image frame =
        offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { render::UIRenderer::Draw(d, w, h); });
    EXPECT_TRUE(frame.SavePng(png, nullptr));  // kept next to the test program for a look by eye
    return frame;
  }
  static Box BoxOf(engine::GameObject* o) {
    engine::Rect r = engine::RectTransform::Of(o)->ScreenRect();
    int h = engine::Screen::height;
    return {static_cast<int>(r.x), static_cast<int>(h - (r.y + r.height)), static_cast<int>(r.x + r.width),
            static_cast<int>(h - r.y)};
  }
  static int Count(const render::Image& img, Box box, glm::vec3 color, int tolerance) {
    glm::ivec3 c = glm::ivec3(glm::round(color * 255.0f));
    int n = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, img.height); ++y)
      for (int x = std::max(box.x0, 0); x < std::min(box.x1, img.width); ++x) {
        glm::ivec4 p = img.At(x, y);
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance)
          ++n;
      }
    return n;
  }
  static int Area(Box b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }

  std::string tag;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<render::OffscreenRenderer> offscreen;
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
  song->SetLevelScore(best);
  auto* panel = dynamic_cast<RankPanel*>(UIManager::Instance()->ShowPanel(UIType::RANK, true));
  ASSERT_TRUE(panel);
  panel->InitData(song);
  host->StepSeconds(1.0f);
  render::Image frame = Capture("rank_" + tag + ".png");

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
  render::Image frame = Capture("tasks_" + tag + ".png");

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
  render::Image after = Capture("tasks_collected_" + tag + ".png");
  EXPECT_LT(Count(after, claim, UIStyle::kGold, 10), Area(claim) / 20);
  Box done = BoxOf(reached->compeletIcon.Get());
  EXPECT_GT(Count(after, done, UIStyle::kTeal, 10), Area(done) / 8);
  EXPECT_FALSE(panel->daRed.Get()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, ListsRenderTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1600)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& screen) {
                           return std::to_string(screen.param.x) + "x" + std::to_string(screen.param.y);
                         });

}  // namespace
}  // namespace tempodash::test
