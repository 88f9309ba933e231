// The reward screens drawn over a frame at the two screen shapes the game
// must read well on, checked by pixels: the chest's car prize, the daily gift
// box, the coin panel and the energy panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "level/CarTemplates.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "tests/support/GameHost.h"
#include "ui/ChestRewards.h"
#include "ui/RewardArt.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

struct Box {
  int x0, y0, x1, y1;  // image pixels, rows from the top
};

class RewardsRenderTest : public ::testing::TestWithParam<glm::ivec2> {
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
  }
  render::Image Show(UIType type, float seconds, const std::string& png) {
    UIManager::Instance()->ShowPanel(type, true);
    host->StepSeconds(seconds);
    return Capture(png);
  }
  render::Image Capture(const std::string& png) {
    render::Image frame =
        offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { render::UIRenderer::Draw(d, w, h); });
    EXPECT_TRUE(frame.SavePng(png + "_" + tag + ".png", nullptr));  // kept next to the test program for a look by eye
    return frame;
  }
  Box BoxOf(const std::string& path) const {
    engine::GameObject* o = host->Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {0, 0, 0, 0};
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

  std::string tag;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<render::OffscreenRenderer> offscreen;
};

TEST_P(RewardsRenderTest, TheChestShowsItsCarPrizeAndTheVideoOffer) {
  PlayerLocalData::SetPlayerFinishBoxCount(1);
  render::Image frame = Show(UIType::CHESTREWARDS, 0.6f, "chest_car");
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
  frame = Capture("chest_paint");
  const glm::vec3 paint = RewardArt::PaintColour(panel->paintPath.Color());
  EXPECT_GT(Count(frame, BoxOf(bg + "/stage/paintImage"), paint, 6), Area(BoxOf(bg + "/stage/paintImage")) / 3);
  Box paintedCar = BoxOf(bg + "/stage/paintImage/car/body");
  EXPECT_GT(Count(frame, paintedCar, paint, 6), Area(paintedCar) / 3);
  EXPECT_TRUE(host->IsVisible(bg + "/paintTitle"));
}

TEST_P(RewardsRenderTest, TheDailyGiftShowsTheBoxTheAmountAndBothWaysToTakeIt) {
  render::Image frame = Show(UIType::DAILY, 1.2f, "daily");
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
    render::Image frame = Show(UIType::COINSHOP, 0.6f, "coinshop");
    const std::string bg = "UIManager/CoinShopPanel/bg";
    ExpectInside(bg, {"Title", "closeBtn", "coinObj", "offer", "videoBtn"});
    EXPECT_GT(Count(frame, BoxOf(bg + "/offer/cash"), UIStyle::kGold, 6), Area(BoxOf(bg + "/offer/cash")) / 4);
    EXPECT_GT(Count(frame, BoxOf(bg + "/offer/amount"), UIStyle::kGold, 40), 200);
    EXPECT_GT(Count(frame, BoxOf(bg + "/coinObj/coinText"), UIStyle::kGold, 40), 60);
    UIManager::Instance()->HidePanel(UIType::COINSHOP, false);
  }
  render::Image frame = Show(UIType::LIFESHOP, 0.6f, "lifeshop");
  const std::string bg = "UIManager/LifeShopPanel/bg";
  ExpectInside(bg, {"Title", "closeBtn", "coinObj", "gauge", "videoBtn", "coinBtn", "coinShopBtn"});
  EXPECT_GT(Count(frame, BoxOf(bg + "/gauge"), UIStyle::kTeal, 6), Area(BoxOf(bg + "/gauge")) / 8);
  EXPECT_GT(Count(frame, BoxOf(bg + "/gauge/inner/lifeText"), UIStyle::kText, 40), 150);
  EXPECT_GT(Count(frame, BoxOf(bg + "/coinBtn"), UIStyle::kTeal, 6), Area(BoxOf(bg + "/coinBtn")) / 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, RewardsRenderTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1600)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& screen) {
                           return std::to_string(screen.param.x) + "x" + std::to_string(screen.param.y);
                         });

}  // namespace
}  // namespace tempodash::test
