// The player's road through the menus, headless: the main view's play button,
// the loading screen, the run, the revive question, and both ways on from the
// end of the run (the same song again through the loading screen, or back to
// the main view).
#include <gtest/gtest.h>

#include "core/DateTime.h"

#include "app/MenuRun.h"
#include "app/RunSession.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/DownLoadPanel.h"
#include "menus/MainScene.h"
#include "net/DownloadMgr.h"
#include "progress/RevivePanel.h"
#include "tests/support/GameHost.h"
#include "tests/support/UITestPanels.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

using State = GameManager::GameState;

class MenuFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProbe = Settings::Get().connectivityProbeUrl;
    Settings::Mutable().connectivityProbeUrl = "http://127.0.0.1:1/";
    PlayerLocalData::InitData();
    PlayerLocalData::SetDailyTime(DateTime::Now());  // today's gift is taken: nothing covers the home view
    host.engine().Scenes().LoadScene(MainScene::kName);
    host.Step();
  }
  void TearDown() override {
    DownloadMgr::DestroyInstance();
    Settings::Mutable().connectivityProbeUrl = savedProbe;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      run.BeforeFrame();
      host.Step();
    }
  }
  // Steps until `done`, at most `seconds` of game time.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
  // The first drag on the game view starts the run.
  void FirstDrag() {
    auto& input = engine::EventSystem::Get();
    glm::vec2 at{engine::Screen::width * 0.5f, engine::Screen::height * 0.3f};
    input.PointerDown(at);
    input.PointerMove(at + glm::vec2(20.0f, 0.0f));
    input.PointerUp(at + glm::vec2(20.0f, 0.0f));
  }
  std::string Scene() { return host.engine().Scenes().ActiveScene().name(); }

  GameHost host;
  MenuRun run;
  std::string savedProbe;
};

TEST_F(MenuFlowTest, PlayRunEndAndBothWaysOn) {
  ASSERT_TRUE(UIManager::Instance()->IsActive(UIType::MAIN));
  EXPECT_EQ(run.game(), nullptr);
  ASSERT_TRUE(host.Tap("UIManager/MainView/buttom/playBtn"));
  ASSERT_TRUE(StepUntil([&] { return run.game() != nullptr; }, 5.0f));
  EXPECT_EQ(Scene(), GameScene::kName);
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::MAIN));
  const std::string song = run.game()->CurrentSong.SongName();
  EXPECT_EQ(run.game()->CurSongDiff, "endless");

  // The car crashes a little into the run; the revive screen asks, the player gives up there.
  FirstDrag();
  Frames(120);
  run.game()->GameOver();
  ASSERT_TRUE(StepUntil([] { return UIManager::Instance()->IsActive(UIType::REVIVE); }, 5.0f));
  EXPECT_FALSE(run.AwaitingRevive()) << "the revive screen asks, not the end card";
  EXPECT_FALSE(run.TakeEnd()) << "a crash waiting for its answer has not ended";
  auto* revive = UIManager::Instance()->GetPanel<RevivePanel>(UIType::REVIVE);
  ASSERT_NE(revive, nullptr);
  revive->CancelClick();
  // The results screen takes over the end: no end card is drawn over it.
  ASSERT_TRUE(StepUntil([&] { return run.ResultsShown(); }, 10.0f));
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::GAMEOVER));
  EXPECT_TRUE(run.Finished());
  EXPECT_TRUE(run.TakeEnd());
  EXPECT_FALSE(run.TakeEnd()) << "the end is reported once";

  // The same song again, through the loading screen.
  EXPECT_EQ(run.runs(), 1);
  run.PlayAgain();
  EXPECT_FALSE(run.Finished()) << "the end card goes as soon as a choice is made";
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::DOWNLOAD));
  ASSERT_TRUE(StepUntil([&] { return run.runs() == 2; }, 5.0f));
  EXPECT_EQ(run.game()->CurrentSong.SongName(), song);
  EXPECT_EQ(run.game()->gameState, State::Stop);

  // And back to the main view.
  run.BackToMenu();
  Frames(2);
  EXPECT_EQ(Scene(), MainScene::kName);
  EXPECT_EQ(run.game(), nullptr);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::MAIN));
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::DOWNLOAD));
}

}  // namespace
}  // namespace tempodash::test

namespace tempodash::test {
namespace {

TEST_F(MenuFlowTest, RestartDuringARunPreparesTheSameSongAgain) {
  ASSERT_TRUE(host.Tap("UIManager/MainView/buttom/playBtn"));
  ASSERT_TRUE(StepUntil([&] { return run.game() != nullptr; }, 5.0f));
  const std::string song = run.game()->CurrentSong.SongName();
  EventManager<GameSceneEvent>::PostNotification(GameSceneEvent::Restart, nullptr);
  auto* panel = UIManager::Instance()->GetPanel<DownLoadPanel>(UIType::DOWNLOAD);
  ASSERT_TRUE(panel && panel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->isDownload);
  EXPECT_EQ(panel->curSong().SongName(), song);
  EXPECT_EQ(panel->songDifficulty(), "endless");
  ASSERT_TRUE(StepUntil([&] { return run.runs() == 2; }, 5.0f));
  EXPECT_EQ(run.game()->CurrentSong.SongName(), song);
}

}  // namespace
}  // namespace tempodash::test

namespace tempodash::test {
namespace {

TEST_F(MenuFlowTest, ARunRevivedOnTheReviveScreenDrivesOn) {
  ASSERT_TRUE(host.Tap("UIManager/MainView/buttom/playBtn"));
  ASSERT_TRUE(StepUntil([&] { return run.game() != nullptr; }, 5.0f));
  FirstDrag();
  Frames(120);
  run.game()->GameOver();
  ASSERT_TRUE(StepUntil([] { return UIManager::Instance()->IsActive(UIType::REVIVE); }, 5.0f));
  auto* revive = UIManager::Instance()->GetPanel<RevivePanel>(UIType::REVIVE);
  ASSERT_NE(revive, nullptr);
  revive->CoinBtnClick();  // the first run's revive is free
  Frames(60 * 3);
  EXPECT_EQ(run.game()->gameState, State::Play);
  EXPECT_FALSE(run.Finished());
  EXPECT_FALSE(run.ResultsShown());
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::GAMEOVER));
}

}  // namespace
}  // namespace tempodash::test
