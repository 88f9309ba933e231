// The garage: buying a car with coins (too few, enough, a second time),
// winning one with videos (watched, closed early, none to show) or with
// stars and garage videos, choosing the car that drives the next run, and
// choosing and winning paints that the paint list keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/EventIds.h"
#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "level/CarControler.h"
#include "level/CarPaint.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/MainRoleTouch.h"
#include "platform/AnalyticsLog.h"
#include "platform/DesktopAdPlayer.h"
#include "progress/GarageStage.h"
#include "progress/PaintItem.h"
#include "progress/ThemeItem.h"
#include "progress/ThemePanel.h"
#include "tests/support/RewardFixture.h"
#include "tests/support/StraightRun.h"
#include "tests/support/UITestPanels.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

constexpr const char* kBg = "UIManager/ThemePanel/bg";
using Outcome = DesktopAdOutcome;

class GarageTest : public RewardedVideoTest {
 protected:
  GarageTest() { RegisterCountingPanel("CoinShopPanel"); }
  ~GarageTest() override { CarPaint::Reset(); }

  ThemePanel* Open() {
    auto* panel = UIManager::Instance()->ShowPanel<ThemePanel>(UIType::THEME_MAIN, true);
    host.StepSeconds(0.5f);
    return panel;
  }
  // Taps the car's tile (the focus) and then one of its parts.
  bool TapCar(int id, const std::string& part = "") {
    const std::string tile = std::string(kBg) + "/scrollView/carPage/item" + std::to_string(id);
    if (!host.Tap(tile)) return false;
    return part.empty() || host.Tap(tile + "/" + part);
  }
  std::string Car(int id, const std::string& part) const {
    return std::string(kBg) + "/scrollView/carPage/item" + std::to_string(id) + "/" + part;
  }
  static std::vector<int> Owned() {
    std::vector<int> ids;
    for (int id = 1; id <= 12; ++id)
      if (PlayerLocalData::GetThemeUnlock(id)) ids.push_back(id);
    return ids;
  }
  static int Sent(const std::string& name, const std::string& label) {
    return static_cast<int>(std::count_if(AnalyticsLog::Events().begin(), AnalyticsLog::Events().end(),
                                          [&](const AnalyticsEvent& e) { return e.name == name && e.key == label; }));
  }
};

TEST_F(GarageTest, AFreshInstallOwnsCarsOneAndSevenAndDrivesCarOne) {
  Open();
  EXPECT_EQ(Owned(), (std::vector<int>{1, 7}));
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), std::vector<int>{1});
  EXPECT_TRUE(host.IsVisible(Car(1, "selectBtn")));
  EXPECT_TRUE(host.IsVisible(Car(7, "UseBtn")));
  EXPECT_FALSE(host.IsVisible(Car(7, "selectBtn")));
  EXPECT_EQ(host.Text(std::string(kBg) + "/stage/carName"), "Rookie");
  EXPECT_EQ(host.Text(std::string(kBg) + "/lifeObj/Text"), "Max");
}

TEST_F(GarageTest, TheStageHoldsTheFocusedCarsModelInItsPaintAndHeadlessKeepsTheSwatch) {
  ThemePanel* panel = Open();
  auto bodyTexture = [&]() -> std::string {
    engine::GameObject* body = panel->CarBody.Get();
    auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return "no body";
    engine::TexturePtr t = renderer->materials.front()->GetTexture(GameConfig::BaseMap);
    return t ? t->path : "";
  };
  ASSERT_NE(panel->carIntan.Get(), nullptr);
  EXPECT_EQ(panel->carIntan->transform().parent(), &panel->carNode->transform());
  EXPECT_EQ(bodyTexture(), "Paint/Car1/gold");
  // No renderer draws here: the flat swatch stands in for the model.
  EXPECT_TRUE(host.IsVisible(std::string(kBg) + "/stage/flat/carImage"));

  // Another car in focus replaces the model, in that car's chosen paint.
  ASSERT_TRUE(TapCar(3));
  host.Step(1);
  EXPECT_EQ(panel->carNode->childCount(), 1u);
  EXPECT_EQ(panel->CarBody->parent()->name(), "Car3");
  EXPECT_EQ(bodyTexture(), DataManager::Instance()->GetSelectPointListById(3)->Texture());
  // A paint put on changes only the paintable materials.
  const PaintPath other = DataManager::Instance()->GetPointListById(3)->back();
  panel->ChangeCarTxture(other);
  EXPECT_EQ(bodyTexture(), other.Texture());
  EXPECT_EQ(panel->CarBody->GetComponent<engine::MeshRenderer>()->materials[1]->GetTexture(GameConfig::BaseMap),
            nullptr);
  // The turntable turns the platform the model stands on.
  EXPECT_EQ(panel->mainRole->role.Get(), panel->stage->turntable.Get());
  EXPECT_EQ(panel->carNode->parent(), panel->stage->turntable.Get());
}

TEST_F(GarageTest, BuyingACarWithTooFewCoinsTakesNothingAndOffersTheCoinShop) {
  PlayerLocalData::SetCoin(499);  // car 2 costs 500
  Open();
  ASSERT_TRUE(TapCar(2, "coinUnlcokBtn"));
  EXPECT_EQ(PlayerLocalData::Coin(), 499);
  EXPECT_FALSE(PlayerLocalData::GetThemeUnlock(2));
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), std::vector<int>{1});
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::COINSHOP));
  EXPECT_TRUE(host.IsVisible("UIManager/TipPanel"));
  EXPECT_EQ(host.Text("UIManager/TipPanel/bg/Text"), "Lack of cash.");
  EXPECT_EQ(Sent("coin_get_car", "2"), 0);
}

TEST_F(GarageTest, ACarIsBoughtOnceAndBecomesTheCarInUse) {
  PlayerLocalData::SetCoin(1200);
  ThemePanel* panel = Open();
  ASSERT_TRUE(TapCar(2));
  ASSERT_TRUE(host.Tap(std::string(kBg) + "/stage/coinBtn"));  // the stage's unlock button
  EXPECT_EQ(PlayerLocalData::Coin(), 700);
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(2));
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), std::vector<int>{2});
  EXPECT_EQ(host.Text(std::string(kBg) + "/coinObj/Text"), "700");
  EXPECT_TRUE(host.IsVisible(Car(2, "selectBtn")));
  EXPECT_TRUE(host.IsVisible(Car(1, "UseBtn")));
  EXPECT_EQ(Sent("coin_get_car", "2"), 1);

  // Again, through every way in: the stage button, the tile's price, a stale tile.
  panel->CoinBtnUnlockClick();
  panel->ItemById(2)->UnlockBtnClick(0);
  EXPECT_EQ(PlayerLocalData::Coin(), 700);
  EXPECT_EQ(Sent("coin_get_car", "2"), 1);
}

TEST_F(GarageTest, TheChosenCarIsStoredAndDrivesTheNextRun) {
  Open();
  ASSERT_TRUE(TapCar(7, "UseBtn"));
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), std::vector<int>{7});
  EXPECT_FALSE(PlayerLocalData::GetSelectTheme(1));
  UIManager::Instance()->HidePanel(UIType::THEME_MAIN, false);
  host.Step();

  GameManager* game = GameScene::Build();
  game->loadLevelFiles = false;
  StraightRun{.song = "", .levelId = 9100}.Play(*game);
  ASSERT_NE(game->carControler, nullptr);
  EXPECT_EQ(game->carControler->CarID, 7);
  EXPECT_EQ(game->invincibleNum, 1) << "car 7 starts with its shield";
}

TEST_F(GarageTest, AVideoCarCountsOnlyWatchedVideosAndIsChosenOnTheLast) {
  Open();
  const std::string video = Car(3, "videoUnlockBtn");  // three videos
  {
    SCOPED_TRACE("no ad service");
    ASSERT_TRUE(TapCar(3, "videoUnlockBtn"));
    host.StepSeconds(1.0f);
  }
  Ads(Outcome::Watched, false);
  {
    SCOPED_TRACE("no video to show");
    ASSERT_TRUE(host.Tap(video));
    host.StepSeconds(1.0f);
  }
  Ads(Outcome::ClosedEarly);
  {
    SCOPED_TRACE("closed early");
    ASSERT_TRUE(host.Tap(video));
    host.StepSeconds(1.0f);
  }
  EXPECT_EQ(PlayerLocalData::GetThemeVideoTimes(3), 0);
  EXPECT_EQ(host.Text(video + "/Text"), "0/3");

  Ads(Outcome::Watched);
  for (const char* shown : {"1/3", "2/3"}) {
    ASSERT_TRUE(host.Tap(video));
    host.StepSeconds(1.0f);
    EXPECT_EQ(host.Text(video + "/Text"), shown);
    EXPECT_FALSE(PlayerLocalData::GetThemeUnlock(3));
  }
  ASSERT_TRUE(host.Tap(video));
  host.StepSeconds(1.0f);
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(3));
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), std::vector<int>{3});
  EXPECT_FALSE(host.IsVisible(video));
  EXPECT_TRUE(host.IsVisible(Car(3, "selectBtn")));
}

TEST_F(GarageTest, AStarCarUnlocksWhenStarsAndGarageVideosReachItsCount) {
  PlayerLocalData::SetPlayerStar(12);  // car 6 needs 18
  Open();
  Ads(Outcome::Watched);
  ASSERT_TRUE(TapCar(6));
  EXPECT_EQ(host.Text(Car(6, "starValueText")), "12/18");
  const std::string button = std::string(kBg) + "/stage/starVideoBtn";
  ASSERT_TRUE(host.Tap(button));
  host.StepSeconds(1.0f);
  EXPECT_EQ(PlayerLocalData::GetThemeStarVideo(6), 3);
  EXPECT_FALSE(PlayerLocalData::GetThemeUnlock(6));
  EXPECT_EQ(host.Text(Car(6, "starValueText")), "15/18");
  ASSERT_TRUE(host.Tap(button));
  host.StepSeconds(1.0f);
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(6));
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), std::vector<int>{6});

  // A star car whose count the player's own stars reach is theirs on the next look.
  PlayerLocalData::SetPlayerStar(30);  // car 11 needs 30
  UIManager::Instance()->HidePanel(UIType::THEME_MAIN, false);
  Open();
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(11));
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), std::vector<int>{6}) << "owned, not chosen";
}

TEST_F(GarageTest, AChosenPaintIsStoredAndShownOnTheNextOpening) {
  Ads(Outcome::Watched);
  Open();
  ASSERT_TRUE(host.Tap(std::string(kBg) + "/paintBtn"));
  const std::string page = std::string(kBg) + "/scrollView/paintPage/";
  // A paint from chests can be looked at but not chosen.
  ASSERT_TRUE(host.Tap(page + "paint1"));
  UIManager::Instance()->GetPanel<ThemePanel>(UIType::THEME_MAIN)->paintItems[1].Get()->Select(true);
  EXPECT_TRUE(DataManager::Instance()->GetPointListById(1)->at(0).IsSelect());
  EXPECT_FALSE(DataManager::Instance()->GetPointListById(1)->at(1).IsSelect());

  // A video paint: closed early wins nothing; watched, it is owned, chosen and stored.
  Ads(Outcome::ClosedEarly);
  ASSERT_TRUE(host.Tap(page + "paint2/videoUnlockBtn"));
  host.StepSeconds(1.0f);
  EXPECT_FALSE(DataManager::Instance()->GetPointListById(1)->at(2).Unlock());
  Ads(Outcome::Watched);
  ASSERT_TRUE(host.Tap(page + "paint2/videoUnlockBtn"));
  host.StepSeconds(1.0f);
  PaintPath* chosen = DataManager::Instance()->GetSelectPointListById(1);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Color(), "blue");
  EXPECT_TRUE(chosen->Unlock());
  EXPECT_TRUE(host.IsVisible(page + "paint2/selectBtn"));
  EXPECT_TRUE(host.IsVisible(page + "paint0/UseBtn"));

  // The next launch reads the stored list; the garage puts the same paint on the car.
  UIManager::Instance()->HidePanel(UIType::THEME_MAIN, false);
  engine::GameObject::DestroyImmediate(DataManager::Instance()->gameObject());
  PaintPath* stored = DataManager::Instance()->GetSelectPointListById(1);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Color(), "blue");
  ThemePanel* panel = Open();
  EXPECT_EQ(panel->carPaintSprite, stored->Paint());

  // Back to the first paint: one tap on its "Use", one selected paint in the list.
  ASSERT_TRUE(host.Tap(page + "paint0/UseBtn"));
  int selected = 0;
  for (const PaintPath& p : *DataManager::Instance()->GetPointListById(1)) selected += p.IsSelect() ? 1 : 0;
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(DataManager::Instance()->GetSelectPointListById(1)->Color(), "gold");
}

TEST_F(GarageTest, TheStageTurnsByItselfAndByHandFromWhereTheHandLeftIt) {
  ThemePanel* panel = Open();
  MainRoleTouch* turntable = panel->mainRole.Get();
  ASSERT_NE(turntable, nullptr);
  turntable->ResetRole();
  host.StepSeconds(2.0f);
  EXPECT_NEAR(turntable->rty, MainRoleTouch::kRestYaw + 30.0f, 0.5f);

  // Dragging 60 pixels left turns it 30 degrees on; the slow turn waits while the hand holds it.
  const float before = turntable->rty;
  host.Drag(std::string(kBg) + "/stage", {-60.0f, 0.0f}, 6);
  EXPECT_FALSE(turntable->isDrag);
  EXPECT_NEAR(turntable->rty, before + 30.0f, 1.5f);
  const float released = turntable->rty;
  host.StepSeconds(1.0f);
  EXPECT_NEAR(turntable->rty, released + 15.0f, 0.5f);

  // Every opening starts from the three-quarter view.
  UIManager::Instance()->HidePanel(UIType::THEME_MAIN, false);
  UIManager::Instance()->ShowPanel(UIType::THEME_MAIN, false);
  EXPECT_FLOAT_EQ(turntable->rty, MainRoleTouch::kRestYaw);
}

}  // namespace
}  // namespace tempodash::test
