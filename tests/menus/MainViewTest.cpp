// The home view: the play button hands the next song to the loading screen
// in "endless" mode, the counters show the player's record, the battle button
// stays locked below 20 stars, the list tabs reload only on a change, the
// garage opens after the transition, the home music falls back to the default
// clip and plays only while the view is shown, the connectivity watch shows its
// notice after repeated failures, the car turns on its turntable, settings open
// in their menu form, and a watched video pays.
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
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/web/NetworkReachability.h"
#include "menus/DownLoadPanel.h"
#include "menus/MainRoleTouch.h"
#include "menus/MainScene.h"
#include "menus/MainView.h"
#include "menus/SettingPanel.h"
#include "net/DownloadMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RewardFixture.h"
#include "tests/support/UITestPanels.h"
#include "ui/CheckNetPanel.h"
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

namespace tempodash::test {
namespace {

// The turntable's touch area, where the view's own widgets leave it uncovered:
// between the song list and the side bar.
glm::vec2 StagePoint(GameHost& host) {
  engine::Rect list = engine::RectTransform::Of(host.Find(std::string(kView) + "SongListArea"))->ScreenRect();
  engine::Rect side = engine::RectTransform::Of(host.Find(std::string(kView) + "side"))->ScreenRect();
  return {(list.max().x + side.min().x) * 0.5f, engine::Screen::height * 0.5f};
}

float CarYaw() { return MainScene::CarNode()->transform().localEulerAngles().y; }

TEST_F(MainViewTest, TheCarTurnsBySelfAndByHandAndLeavesBeforeTheGarageOpens) {
  RegisterCountingPanel("ThemePanel");
  MainView* view = Enter();
  ASSERT_TRUE(view && view->mainRole() && MainScene::CarNode());
  EXPECT_EQ(view->mainRole()->role.Get(), MainScene::CarNode());
  host.StepSeconds(2.0f);
  EXPECT_NEAR(CarYaw(), MainRoleTouch::kRestYaw + 30.0f, 0.6f) << "15 degrees a second from the rest pose";

  // A drag 80 pixels to the left turns the car 40 degrees on; it holds still while held.
  const glm::vec2 at = StagePoint(host);
  auto& input = engine::EventSystem::Get();
  const float before = CarYaw();
  input.PointerDown(at);
  host.Step();
  for (int i = 1; i <= 4; ++i) {
    input.PointerMove(at - glm::vec2(20.0f * static_cast<float>(i), 0.0f));
    host.Step();
  }
  EXPECT_TRUE(view->mainRole()->isDrag);
  host.StepSeconds(0.5f);
  EXPECT_NEAR(CarYaw(), before + 40.0f, 0.6f);
  input.PointerUp(at - glm::vec2(80.0f, 0.0f));
  host.Step();
  const float released = CarYaw();
  host.StepSeconds(1.0f);
  EXPECT_NEAR(CarYaw(), released + 15.0f, 0.6f) << "the turn goes on from where the hand left it";

  // The garage: the home car and its touch area go before the garage opens.
  ASSERT_TRUE(host.Tap(std::string(kView) + "side/shopBtn"));
  host.StepSeconds(0.3f);
  EXPECT_TRUE(MainScene::CarNode()->activeSelf());
  host.StepSeconds(0.3f);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::THEME_MAIN));
  EXPECT_FALSE(MainScene::CarNode()->activeSelf());
  EXPECT_FALSE(view->mainRole()->gameObject()->activeSelf());

  // Back home: the car is there again, in its rest pose.
  UIManager::Instance()->HidePanel(UIType::THEME_MAIN, false);
  UIManager::Instance()->ShowPanel(UIType::MAIN, false);
  EXPECT_TRUE(MainScene::CarNode()->activeInHierarchy());
  EXPECT_TRUE(view->mainRole()->gameObject()->activeInHierarchy());
  EXPECT_NEAR(CarYaw(), MainRoleTouch::kRestYaw, 0.01f);
}

TEST_F(MainViewTest, TheHomeMusicPlaysOnlyWhileTheViewIsShown) {
  MainView* view = Enter();
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->audioSoure()->isPlaying());
  UIManager::Instance()->HidePanel(UIType::MAIN, false);
  EXPECT_FALSE(view->audioSoure()->isPlaying());
  // A screen over the view that ends its own preview asks for the music back.
  EventManager<MainSceneEvent, bool>::PostNotification(MainSceneEvent::PayBgm, nullptr, true);
  EXPECT_FALSE(view->audioSoure()->isPlaying());
  // The next song changes while hidden (a run was chosen): still silent.
  PlayerLocalData::SetPlayingSongIdx(1);
  Songs().at(1)->SetSongName("Unheard");
  view->RefreshNextSong();
  EXPECT_FALSE(view->audioSoure()->isPlaying());
  UIManager::Instance()->ShowPanel(UIType::MAIN, false);
  EXPECT_TRUE(view->audioSoure()->isPlaying());
}

TEST_F(MainViewTest, SettingsFromTheHomeViewAlwaysShowTheMenuForm) {
  MainView* view = Enter();
  ASSERT_TRUE(view);
  // Last opened from a paused run.
  auto* settings = UIManager::Instance()->ShowPanel<SettingPanel>(UIType::SETTING, false);
  ASSERT_TRUE(settings);
  settings->SetIsGameing(true);
  UIManager::Instance()->HidePanel(UIType::SETTING, false);

  ASSERT_TRUE(host.Tap(std::string(kView) + "setBtn"));
  host.StepSeconds(0.5f);
  EXPECT_FALSE(settings->isGameing);
  EXPECT_FALSE(settings->restartBtn.Get()->activeSelf());
  EXPECT_FALSE(settings->homeBtn.Get()->activeSelf());
  EXPECT_TRUE(settings->imageRate.Get()->activeSelf());
}

class MainViewVideoTest : public RewardFixture {};

TEST_F(MainViewVideoTest, AWatchedVideoPaysWithNoDispatcherAliveBefore) {
  PlayerLocalData::SetDailyTime(DateTime::Now());
  PlayerLocalData::SetCoin(100);
  Ads(DesktopAdOutcome::Watched);
  ASSERT_EQ(host.Find("Loom"), nullptr) << "the fixture starts with no dispatcher";
  host.engine().Scenes().LoadScene(MainScene::kName);
  host.Step(2);
  ASSERT_TRUE(host.Tap(std::string(kView) + "side/videoBtn"));
  host.StepSeconds(1.0f);
  EXPECT_EQ(PlayerLocalData::Coin(), 160);
  EXPECT_EQ(host.Text(std::string(kView) + "top/coin/Text"), "160");
  EXPECT_EQ(Tip(), "Got 60 cash.");
  EXPECT_EQ(Progress(TaskData::TaskType::VIDEO), 1);
}

}  // namespace
}  // namespace tempodash::test
