// Promoted-app tiles and the more-games grid: a store visit clears an app's
// badge for good, and the grid places one tile every 0.2 s on its columns.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AppIcon.h"
#include "ads/MoreGamePanel.h"
#include "ads/PromoManager.h"
#include "core/DateTime.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "data/PlayerLocalData.h"
#include "engine/io/FileUtil.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/web/NetworkReachability.h"
#include "menus/MainScene.h"
#include "menus/MainView.h"
#include "tests/ads/PromoTestSupport.h"
#include "tests/support/GameHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Runs the promoted-app tiles, the more-games grid and the main view's badge against a real
// promotion service that finds its apps in a cached file. A test calls WithApps to write that file
// and start the service, then builds its tiles or panels and steps frames on the host. The number
// of apps still new is the state they share: a store visit or SetIsNewFasle lowers it, and a
// TaskRedRefresh event has the main view read it again. SetUp must change the settings before the
// service exists, because the list has to come from the cache.
class PromoTilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<GameHost>(720, 1280);
    // Settings are shared by the whole process, so the copy taken here is put back in TearDown;
    // without that, later tests would inherit the dead server address.
    saved = Settings::Get();
    Settings::Mutable().promoUrl = "http://127.0.0.1:9/promo/";  // nothing answers: the cached list is all there is
    Settings::Mutable().promoXmlUrl = "";
  }
  void TearDown() override {
    Settings::Mutable() = saved;
    host.reset();
  }
  // A service whose cached list (from an earlier launch) holds `count` apps.
  PromoManager* WithApps(int count) {
    std::vector<GiftEntry> gifts;
    for (int i = 0; i < count; ++i)
      gifts.push_back(Gift("App " + std::to_string(i), "io.test.app" + std::to_string(i)));
    const std::filesystem::path folder = host->dataDir() + PromoManager::kSaveFolder;
    std::filesystem::create_directories(folder);
    // The file has to be complete on disk before CreatePromo, since the service starts on the
    // frame that follows and finds its list there. The size check below then shows that every
    // entry was read, not just that the file existed.
    EXPECT_TRUE(engine::FileUtil::WriteAtomic(folder / PromoManager::kXmlFile, GiftXml(gifts)));
    PromoManager* promo = CreatePromo();
    host->Step();
    EXPECT_EQ(promo->appList.size(), static_cast<size_t>(count));
    return promo;
  }

  std::unique_ptr<GameHost> host;
  Settings saved;
};

TEST_F(PromoTilesTest, OpeningANewAppsStorePageClearsItsBadgeForGood) {
  PromoManager* promo = WithApps(3);
  AppIcon::RegisterTemplate();
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  engine::GameObject* tile = engine::Templates::Instantiate(AppIcon::kTemplate, canvas);
  auto* icon = tile->GetComponent<AppIcon>();
  // With isDefault off, the tile shows the app at its own index instead of the rotation's. Index 1
  // of three is the middle app, so a tile that fell back to the first or the last entry would be
  // noticed.
  icon->isDefault = false;
  icon->index = 1;
  host->Step(2);
  ASSERT_TRUE(icon->GetCurApp());
  EXPECT_EQ(icon->GetCurApp()->packageName, "io.test.app1");
  EXPECT_TRUE(icon->newIconImage.Get()->activeSelf()) << "an app never opened is new";
  EXPECT_EQ(promo->GetNewAppNum(), 3);

  icon->LinkToAppStore();
  // The host records opened addresses instead of starting a browser, so the link can be compared
  // as text: the store's base address followed directly by the package name.
  ASSERT_EQ(host->openedUrls().size(), 1u);
  EXPECT_EQ(host->openedUrls()[0], Settings::Get().storeUrl + "io.test.app1");
  EXPECT_FALSE(icon->newIconImage.Get()->activeSelf());
  EXPECT_EQ(promo->GetNewAppNum(), 2);
  icon->LinkToAppStore();
  EXPECT_EQ(promo->GetNewAppNum(), 2) << "a second visit counts for nothing more";

  // A later tile of the same app shows no badge.
  engine::GameObject* again = engine::Templates::Instantiate(AppIcon::kTemplate, canvas);
  auto* second = again->GetComponent<AppIcon>();
  second->isDefault = false;
  second->index = 1;
  // Two frames let the new tile start and pick its app before RefreshIcon decides on the badge.
  host->Step(2);
  second->RefreshIcon();
  EXPECT_FALSE(second->newIconImage.Get()->activeSelf());
}

TEST_F(PromoTilesTest, TheGridPlacesOneTileEveryFifthOfASecond) {
  WithApps(5);
  int refreshes = 0;
  auto* listener = engine::GameObject::Create("listener")->AddComponent<engine::Component>();
  EventManager<MainSceneEvent>::AddListener(MainSceneEvent::TaskRedRefresh, listener,
                                            [&](engine::Component*) { ++refreshes; });
  auto* panel = UIManager::Instance()->ShowPanel<MoreGamePanel>(UIType::MOREGAME, false);
  ASSERT_TRUE(panel);
  // Frames of 0.03 s; the panel's first frame already counts towards the next tile.
  host->Step(1, 0.03f);
  engine::GameObject* content = panel->content.Get()->gameObject();
  EXPECT_EQ(content->childCount(), 1u) << "the first tile comes at once";
  // The height is counted in whole rows of 200: 5 / 3 is integer division and gives 1, plus 2
  // makes 3 rows, so 600.
  EXPECT_FLOAT_EQ(panel->content.Get()->sizeDelta().y, 200.0f * (5 / 3 + 2));
  host->Step(5, 0.03f);  // 0.18 s
  EXPECT_EQ(content->childCount(), 1u);
  host->Step(1, 0.03f);  // 0.21 s: more than 0.2 s
  EXPECT_EQ(content->childCount(), 2u);
  // Forty frames of 0.05 s are 2 s, far beyond the 0.6 s or so the last three tiles need, so a
  // grid that kept adding tiles would show more than five.
  host->Step(40, 0.05f);
  ASSERT_EQ(content->childCount(), 5u) << "one tile per app, then no more";

  // Three columns lie 233 apart and rows 240 apart. Index 3 wraps to the first column of the
  // second row, so its y is -100 - 240 = -340.
  const glm::vec2 expected[] = {{-233, -100}, {0, -100}, {233, -100}, {-233, -340}, {0, -340}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* tile = content->GetChild(static_cast<size_t>(i));
    auto* icon = tile->GetComponent<AppIcon>();
    EXPECT_EQ(icon->index, i);
    EXPECT_FALSE(icon->isDefault) << "grid tiles show their own app, not the rotation's";
    EXPECT_EQ(engine::RectTransform::Of(tile)->anchoredPosition(), expected[i]);
    // A tile is named after its y as a whole number, so tiles of one row share a name: the first
    // three are all "-100". Names therefore can't be used to tell tiles apart.
    EXPECT_EQ(tile->name(), std::to_string(static_cast<int>(expected[i].y)));
    EXPECT_FLOAT_EQ(tile->transform().localScale().x, 1.2f);
  }
  EXPECT_EQ(content->GetChild(4)->GetComponent<AppIcon>()->GetCurApp()->name, "App 4");

  // Taken after the grid has filled, so that only an event sent by the closing itself is counted.
  const int before = refreshes;
  host->PressBack();
  host->Step(30);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(refreshes, before + 1) << "closing asks the main view to recount its badges";
}

TEST_F(PromoTilesTest, TheMainViewsBadgeCountsTheAppsStillNew) {
  Settings::Mutable().connectivityProbeUrl = "http://127.0.0.1:9/";
  engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  PlayerLocalData::InitData();
  PlayerLocalData::SetDailyTime(DateTime::Now());  // today's gift is taken: nothing covers the home view
  // The service's root is kept across scene loads, which is why it can be created here, before the
  // main scene is loaded, and still supply the badge's count.
  WithApps(3);
  host->engine().Scenes().LoadScene(MainScene::kName);
  host->Step(2);
  auto* view = UIManager::Instance()->GetPanel<MainView>(UIType::MAIN);
  ASSERT_TRUE(view);
  engine::GameObject* red = view->moreGameRed();
  ASSERT_TRUE(red);
  EXPECT_TRUE(red->activeSelf());
  EXPECT_EQ(red->FindChild("Text")->GetComponent<engine::Text>()->text(), "3");

  // Seen in the grid: closing it recounts.
  PromoManager::SetIsNewFasle("io.test.app0");
  auto* grid = UIManager::Instance()->ShowPanel<MoreGamePanel>(UIType::MOREGAME, false);
  host->Step();
  // Closing the grid sends TaskRedRefresh, and the badge then goes from 3 to 2 because app0 was
  // marked as seen above.
  grid->CloseClick();
  host->Step();
  EXPECT_EQ(red->FindChild("Text")->GetComponent<engine::Text>()->text(), "2");
  PromoManager::SetIsNewFasle("io.test.app1");
  PromoManager::SetIsNewFasle("io.test.app2");
  // No panel is open to send the event this time, so the test posts it itself; a count of zero
  // hides the whole badge rather than showing "0".
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::TaskRedRefresh, nullptr);
  EXPECT_FALSE(red->activeSelf()) << "no app is new: no badge";
  engine::Network::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace tempodash::test
