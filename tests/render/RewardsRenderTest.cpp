// The reward screens drawn over a frame at the two screen shapes the game
// must read well on, checked by pixels: the chest's car prize, the daily gift
// box, the coin panel and the energy panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "level/CarTemplates.h"
#include "progress/ChestRewards.h"
#include "progress/RewardArt.h"
#include "tests/render/PanelRenderFixture.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

class RewardsRenderTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    PlayerLocalData::InitData();
    PlayerLocalData::SetCoin(2480);
  }
  // The panel shown and run for `seconds`, kept as `png` at this screen's shape.
  render::CapturedFrame Show(UIType type, float seconds, const std::string& png) {
    UIManager::Instance()->ShowPanel(type, true);
    host->StepSeconds(seconds);
    return Capture(png + "_" + tag + ".png");
  }
  // Every part lies inside the screen and the dialog body.
  void ExpectInside(const std::string& bg, std::initializer_list<const char*> parts) const {
    Box body = BoxOf(bg);
    EXPECT_GE(body.x0, 0);
    EXPECT_GE(body.y0, 0);
    EXPECT_LE(body.x1, engine::Screen::width);
    EXPECT_LE(body.y1, engine::Screen::height);
    for (const char* part : parts) {
      Box b = BoxOf(bg + "/" + part);
      EXPECT_TRUE(b.x0 >= body.x0 && b.y0 >= body.y0 && b.x1 <= body.x1 && b.y1 <= body.y1) << part;
    }
  }
};

TEST_P(RewardsRenderTest, TheChestShowsItsCarPrizeAndTheVideoOffer) {
  PlayerLocalData::SetPlayerFinishBoxCount(1);
  render::CapturedFrame frame = Show(UIType::CHESTREWARDS, 0.6f, "chest_car");
  const std::string bg = "UIManager/ChestRewards/bg";
  auto* panel = UIManager::Instance()->GetPanel<ChestRewards>(UIType::CHESTREWARDS);
  ASSERT_EQ(panel->rewardsType, ChestRewardsType::Car);
  ExpectInside(bg, {"carTitle", "coinObj", "stage", "prizeText", "watchBtn", "closeBtn"});
  // The car in its own colour fills a good part of its picture; the title and the offer are gold.
  Box car = BoxOf(bg + "/stage/carImage");
  EXPECT_GT(Count(frame, car, CarTemplates::ColoursOf(panel->carId).paint, 6), Area(car) / 5);
  EXPECT_GT(Count(frame, BoxOf(bg + "/carTitle"), UIStyle::kGold, 40), 300);
  EXPECT_GT(Count(frame, BoxOf(bg + "/watchBtn"), UIStyle::kGold, 6), Area(BoxOf(bg + "/watchBtn")) / 2);
  EXPECT_GT(Count(frame, BoxOf(bg + "/prizeText"), UIStyle::kText, 40), 100);
  EXPECT_EQ(host->Text(bg + "/coinObj/coinText"), "2,480");

  // A paint prize: the swatch in the paint's colour, and the car it is for wearing it.
  PlayerLocalData::SetPlayerFinishBoxCount(2);
  for (int i = 0; i < 100 && panel->rewardsType != ChestRewardsType::Paint; ++i)
    UIManager::Instance()->ShowPanel(UIType::CHESTREWARDS, false);
  ASSERT_EQ(panel->rewardsType, ChestRewardsType::Paint);
  host->StepSeconds(0.2f);
  frame = Capture("chest_paint_" + tag + ".png");
  const glm::vec3 paint = RewardArt::PaintColour(panel->paintPath.Color());
  EXPECT_GT(Count(frame, BoxOf(bg + "/stage/paintImage"), paint, 6), Area(BoxOf(bg + "/stage/paintImage")) / 3);
  Box paintedCar = BoxOf(bg + "/stage/paintImage/car/body");
  EXPECT_GT(Count(frame, paintedCar, paint, 6), Area(paintedCar) / 3);
  EXPECT_TRUE(host->IsVisible(bg + "/paintTitle"));
}

TEST_P(RewardsRenderTest, TheDailyGiftShowsTheBoxTheAmountAndBothWaysToTakeIt) {
  render::CapturedFrame frame = Show(UIType::DAILY, 1.2f, "daily");
  const std::string bg = "UIManager/DailyPanel/bg";
  ExpectInside(bg, {"Title", "coinObj", "box", "amount", "videoBtn", "cancelText", "closeBtn"});
  Box box = BoxOf(bg + "/box/base");
  EXPECT_GT(Count(frame, box, UIStyle::kPink, 6), Area(box) / 2);
  EXPECT_GT(Count(frame, BoxOf(bg + "/amount/coinText"), UIStyle::kGold, 40), 200);
  EXPECT_GT(Count(frame, BoxOf(bg + "/videoBtn"), UIStyle::kGold, 6), Area(BoxOf(bg + "/videoBtn")) / 2);
  EXPECT_GT(Count(frame, BoxOf(bg + "/cancelText"), UIStyle::kCyan, 40), 100) << "the plain control is up";
}

TEST_P(RewardsRenderTest, TheCoinAndEnergyPanelsShowTheirOffers) {
  {
    render::CapturedFrame frame = Show(UIType::COINSHOP, 0.6f, "coinshop");
    const std::string bg = "UIManager/CoinShopPanel/bg";
    ExpectInside(bg, {"Title", "closeBtn", "coinObj", "offer", "videoBtn"});
    EXPECT_GT(Count(frame, BoxOf(bg + "/offer/cash"), UIStyle::kGold, 6), Area(BoxOf(bg + "/offer/cash")) / 4);
    EXPECT_GT(Count(frame, BoxOf(bg + "/offer/amount"), UIStyle::kGold, 40), 200);
    EXPECT_GT(Count(frame, BoxOf(bg + "/coinObj/coinText"), UIStyle::kGold, 40), 60);
    UIManager::Instance()->HidePanel(UIType::COINSHOP, false);
  }
  render::CapturedFrame frame = Show(UIType::LIFESHOP, 0.6f, "lifeshop");
  const std::string bg = "UIManager/LifeShopPanel/bg";
  ExpectInside(bg, {"Title", "closeBtn", "coinObj", "gauge", "videoBtn", "coinBtn", "coinShopBtn"});
  EXPECT_GT(Count(frame, BoxOf(bg + "/gauge"), UIStyle::kTeal, 6), Area(BoxOf(bg + "/gauge")) / 8);
  EXPECT_GT(Count(frame, BoxOf(bg + "/gauge/inner/lifeText"), UIStyle::kText, 40), 150);
  EXPECT_GT(Count(frame, BoxOf(bg + "/coinBtn"), UIStyle::kTeal, 6), Area(BoxOf(bg + "/coinBtn")) / 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, RewardsRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
