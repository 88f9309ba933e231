// The home view: the play button hands the next song to the loading screen
// in "endless" mode, the counters show the player's record, the battle button
// stays locked below 20 stars, the list tabs reload only on a change, the
// garage opens after the transition, the home music falls back to the default
// clip, and the connectivity watch shows its notice after repeated failures.
#include <gtest/gtest.h>

#include "core/DateTime.h"

#include <chrono>
#include <functional>
#include <thread>

#include "core/Settings.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "engine/object/Scene.h"
#include "engine/ui/Image.h"
#include "engine/web/NetworkReachability.h"
#include "net/CheckNetPanel.h"
#include "net/DownloadMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LoopbackServer.h"
#include "tests/ui/UITestPanels.h"
#include "ui/DownLoadPanel.h"
#include "ui/MainScene.h"
#include "ui/MainView.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

constexpr const char* kView = "UIManager/MainView/";

class MainViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Serve("/", {"ok"});
    savedProbe = Settings::Get().connectivityProbeUrl;
    Settings::Mutable().connectivityProbeUrl = server.Url("/");
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    PlayerLocalData::InitData();
    PlayerLocalData::SetDailyTime(DateTime::Now());  // today's gift is taken: nothing covers the home view
  }
  void TearDown() override {
    DownloadMgr::DestroyInstance();
    engine::Network::SetOverride(std::nullopt);
    Settings::Mutable().connectivityProbeUrl = savedProbe;
  }
  MainView* Enter() {
    MainScene::Register();
    host.engine().Scenes().LoadScene(MainScene::kName);
    host.Step(2);
    return UIManager::Instance()->GetPanel<MainView>(UIType::MAIN);
  }
  static const DataManager::SongList& Songs() { return DataManager::Instance()->GetAllSongList("normal"); }

  LoopbackServer server;
  GameHost host;
  std::string savedProbe;
};

TEST_F(MainViewTest, PlayButtonOpensTheLoadingScreenWithTheNextSongInEndlessMode) {
  ASSERT_GE(Songs().size(), 3u);
  struct Case {
    int storedIdx;
    size_t expected;  // out-of-range indexes start the list again
  };
  for (const Case& c : {Case{2, 2}, Case{999, 0}}) {
    SCOPED_TRACE(c.storedIdx);
    PlayerLocalData::SetPlayingSongIdx(c.storedIdx);
    MainView* view = Enter();
    ASSERT_TRUE(view);
    EXPECT_EQ(host.Text(std::string(kView) + "buttom/nextSong"), Songs()[c.expected]->SongName());
    ASSERT_TRUE(host.Tap(std::string(kView) + "buttom/playBtn"));
    auto* panel = UIManager::Instance()->GetPanel<DownLoadPanel>(UIType::DOWNLOAD);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->curSong().SongName(), Songs()[c.expected]->SongName());
    EXPECT_EQ(panel->songDifficulty(), "endless");
    EXPECT_EQ(PlayerLocalData::GetPlayingSongIdx(), static_cast<int>(c.expected));
    UIManager::Instance()->HideAllPanel(false);
  }
}

TEST_F(MainViewTest, CountersShowTheRecordAndTheBattleButtonUnlocksAtTwentyStars) {
  struct Case {
    int stars;
    bool locked;
  };
  for (const Case& c : {Case{19, true}, Case{20, false}}) {
    SCOPED_TRACE(c.stars);
    PlayerLocalData::SetCoin(1234567);
    PlayerLocalData::SetPlayerStar(c.stars);
    MainView* view = Enter();
    ASSERT_TRUE(view);
    EXPECT_EQ(host.Text(std::string(kView) + "top/coin/Text"), "1,234,567");
    EXPECT_EQ(host.Text(std::string(kView) + "top/star/Text"), std::to_string(c.stars));
    EXPECT_EQ(host.Text(std::string(kView) + "top/life/Text"), "Max");
    EXPECT_FALSE(view->timeText()->gameObject()->activeSelf());
    EXPECT_EQ(view->onlineBtn()->GetComponent<engine::Image>()->sprite(), view->onlineBtnSp[c.locked ? 1 : 0]);

    ASSERT_TRUE(host.Tap(std::string(kView) + "side/onlineBtn"));
    const bool tip = UIManager::Instance()->IsActive(UIType::TIP);
    EXPECT_EQ(tip, c.locked);
    if (c.locked) {
      EXPECT_EQ(host.Text("UIManager/TipPanel/bg/Text"), "Get 20 stars to unlock!");
    }
    host.StepSeconds(3.5f);
    // Unlocked: the view gives way to the matching screen.
    EXPECT_EQ(UIManager::Instance()->IsActive(UIType::MAIN), c.locked);
    EXPECT_EQ(UIManager::Instance()->IsActive(UIType::MATCH), !c.locked);

    // A coin change reaches the counter through the event bus.
    PlayerLocalData::SetCoin(5);
    EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RefreshCoinLife, nullptr);
    EXPECT_EQ(host.Text(std::string(kView) + "top/coin/Text"), "5");
    UIManager::Instance()->HideAllPanel(false);
  }
}

TEST_F(MainViewTest, ListTabsReloadOnlyOnAChangeAndGarageOpensAfterTheTransition) {
  MainScene::Register();
  host.engine().Scenes().LoadScene(MainScene::kName);
  auto* view = UIManager::Instance()->GetPanel<MainView>(UIType::MAIN);
  ASSERT_TRUE(view);
  std::vector<int> reloads;
  view->songList.ReloadData = [&](int type) { reloads.push_back(type); };
  host.Step(2);  // the first start shows the all-songs list
  EXPECT_EQ(reloads, std::vector<int>{1});
  host.Tap(std::string(kView) + "SongListArea/tabs/tabAll");
  EXPECT_EQ(reloads, std::vector<int>{1});
  host.Tap(std::string(kView) + "SongListArea/tabs/tabHot");
  EXPECT_EQ(reloads, (std::vector<int>{1, 2}));

  RegisterCountingPanel("ThemePanel");
  view->ShopBtnClick();
  host.StepSeconds(0.2f);
  view->ShopBtnClick();
  host.StepSeconds(0.2f);
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::THEME_MAIN));
  host.StepSeconds(0.4f);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::THEME_MAIN));
  // Pressed twice within the transition: the garage is stacked twice.
  EXPECT_EQ(UIManager::Instance()->panelStack.size(), 2u);
}

TEST_F(MainViewTest, NextSongWithoutAudioPlaysTheDefaultHomeMusic) {
  // A song of the list that has neither built-in nor downloaded audio.
  Songs().at(1)->SetSongName("Unheard");
  PlayerLocalData::SetPlayingSongIdx(1);
  MainView* view = Enter();
  ASSERT_TRUE(view && view->bgmClip);
  EXPECT_EQ(view->audioSoure()->clip(), view->bgmClip);
  EXPECT_TRUE(view->audioSoure()->isPlaying());

  // A song with its own audio replaces it at the next show.
  PlayerLocalData::SetPlayingSongIdx(0);
  UIManager::Instance()->HideAllPanel(false);
  UIManager::Instance()->ShowPanel(UIType::MAIN, false);
  EXPECT_NE(view->audioSoure()->clip(), view->bgmClip);
  EXPECT_TRUE(view->audioSoure()->isPlaying());
}

TEST_F(MainViewTest, ConnectionNoticeShowsAtTheThirdProbeAfterFailuresAndHidesOnSuccess) {
  CheckNetPanel::RegisterTemplate();
  Settings::Mutable().connectivityProbeUrl = "http://127.0.0.1:1/";
  MainView* view = Enter();
  ASSERT_TRUE(view);
  ASSERT_TRUE(host.StepUntil([&] { return view->networkFailedTimes == 1; }));
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::CHECKNET));
  host.StepSeconds(5.1f);
  ASSERT_TRUE(host.StepUntil([&] { return view->networkFailedTimes == 2; }));
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::CHECKNET));
  host.StepSeconds(5.1f);  // the third probe starts: the notice shows at once
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::CHECKNET));
  ASSERT_TRUE(host.StepUntil([&] { return view->networkFailedTimes == 3; }));
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::CHECKNET));
  Settings::Mutable().connectivityProbeUrl = server.Url("/");
  ASSERT_TRUE(host.StepUntil([&] { return view->networkFailedTimes == 0; }));
  host.Step();
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::CHECKNET));
}

TEST_F(MainViewTest, TheConnectionNoticeClosesOnOkForTheRestOfTheSession) {
  CheckNetPanel::RegisterTemplate();
  Settings::Mutable().connectivityProbeUrl = "http://127.0.0.1:1/";
  MainView* view = Enter();
  ASSERT_TRUE(view);
  ASSERT_TRUE(host.StepUntil([] { return UIManager::Instance()->IsActive(UIType::CHECKNET); }, 20000));
  EXPECT_TRUE(host.Tap("UIManager/CheckNetPanel/bg/btnOk"));
  host.Step();
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::CHECKNET));
  // Probes keep failing every few seconds; the notice stays closed and the menus answer.
  const int failures = view->networkFailedTimes;
  ASSERT_TRUE(host.StepUntil([&] { return view->networkFailedTimes >= failures + 2; }, 20000));
  host.StepSeconds(5.1f);
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::CHECKNET));
  EXPECT_TRUE(host.Tap("UIManager/MainView/buttom/playBtn"));
}

}  // namespace
}  // namespace tempodash::test

namespace tempodash::test {
namespace {

TEST_F(MainViewTest, SongListGoesIntoItsAreaWhenTheGameHasIt) {
  engine::Templates::Register(MainView::kSongListTemplate, [](engine::GameObject& root) {
    UIStyle::PanelRoot(root);
    root.SetName("SongListView");
  });
  MainView* view = Enter();
  ASSERT_TRUE(view && view->songListView());
  EXPECT_EQ(host.Find(std::string(kView) + "SongListArea/scrollView/SongListView"), view->songListView());
}

}  // namespace
}  // namespace tempodash::test
