// The garage and the daily challenge drawn offscreen at the two screen shapes
// the game must read well on, checked by pixels: the car in focus on the
// stage with its paint, the tiles' states, the challenge's cover, grade and
// reward card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/ChallengeManager.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "tests/support/GameHost.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

struct Box {
  int x0, y0, x1, y1;  // image pixels, rows from the top
};

class GarageRenderTest : public ::testing::TestWithParam<glm::ivec2> {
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
    PlayerLocalData::SetPlayerStar(12);
  }
  void TearDown() override {
    offscreen.reset();
    host.reset();
  }
  render::Image Capture(const std::string& png) {
    render::Image frame =
        offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { render::UIRenderer::Draw(d, w, h); });
    EXPECT_TRUE(frame.SavePng(png, nullptr));  // kept next to the test program for a look by eye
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

  std::string tag;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<render::OffscreenRenderer> offscreen;
};

TEST_P(GarageRenderTest, TheGarageShowsTheCarInUseOnTheStageAndTheTilesStates) {
  UIManager::Instance()->ShowPanel(UIType::THEME_MAIN, true);
  host->StepSeconds(1.0f);
  render::Image frame = Capture("garage_" + tag + ".png");
  const std::string bg = "UIManager/ThemePanel/bg";
  const std::string cars = bg + "/scrollView/carPage";

  // The car in use (the first car, in its gold paint) fills the stage's disc.
  Box paint = BoxOf(bg + "/carNode/carImage");
  EXPECT_GT(Count(frame, paint, UIStyle::kGold, 12), Area(paint) * 6 / 10);
  EXPECT_GT(Count(frame, BoxOf(bg + "/carNode/carName"), UIStyle::kText, 40), 100);
  EXPECT_EQ(host->Text(bg + "/carNode/carName"), "Rookie");
  // Its tile has the gold focus edge; a coin car shows its gold price, a video car its teal count.
  Box focus = BoxOf(cars + "/item1/light");
  Box edge{focus.x0, (focus.y0 + focus.y1) / 2 - 10, focus.x0 + 8, (focus.y0 + focus.y1) / 2 + 10};
  EXPECT_GT(Count(frame, edge, UIStyle::kGold, 60), 0);
  Box price = BoxOf(cars + "/item2/coinUnlcokBtn");
  EXPECT_GT(Count(frame, price, UIStyle::kGold, 6), Area(price) / 2);
  Box video = BoxOf(cars + "/item3/videoUnlockBtn");
  EXPECT_GT(Count(frame, video, UIStyle::kTeal, 6), Area(video) / 2);
  EXPECT_EQ(host->Text(cars + "/item3/videoUnlockBtn/Text"), "0/3");
  EXPECT_EQ(host->Text(cars + "/item6/starValueText"), "12/18");
  EXPECT_EQ(host->Text(bg + "/coinObj/Text"), "2,480");

  // A locked car in focus: its perk badge and its price on the stage, in gold.
  ASSERT_TRUE(host->Tap(cars + "/item12"));
  host->Step(2);
  render::Image apex = Capture("garage_apex_" + tag + ".png");
  EXPECT_EQ(host->Text(bg + "/carNode/perk/tipText"), "Score +20%");
  EXPECT_GT(Count(apex, BoxOf(bg + "/carNode/perk/tipText"), UIStyle::kGold, 40), 60);
  Box buy = BoxOf(bg + "/carNode/coinBtn");
  EXPECT_GT(Count(apex, buy, UIStyle::kGold, 6), Area(buy) / 2);
  EXPECT_EQ(host->Text(bg + "/carNode/coinBtn/Text"), "Unlock  5,000");
}

TEST_P(GarageRenderTest, ThePaintPageShowsTheFocusedCarsPaints) {
  auto* panel = UIManager::Instance()->ShowPanel(UIType::THEME_MAIN, true);
  ASSERT_NE(panel, nullptr);
  host->StepSeconds(1.0f);
  ASSERT_TRUE(host->Tap("UIManager/ThemePanel/bg/paintBtn"));
  host->Step(2);
  render::Image frame = Capture("garage_paints_" + tag + ".png");
  const std::string page = "UIManager/ThemePanel/bg/scrollView/paintPage";
  // The first car's four paints: gold (in use), white from chests, blue and teal by video.
  Box gold = BoxOf(page + "/paint0/paintImage");
  EXPECT_GT(Count(frame, gold, UIStyle::kGold, 12), Area(gold) * 6 / 10);
  EXPECT_TRUE(host->IsVisible(page + "/paint0/selectBtn"));
  EXPECT_TRUE(host->IsVisible(page + "/paint1/chestTip"));
  Box video = BoxOf(page + "/paint2/videoUnlockBtn");
  EXPECT_GT(Count(frame, video, UIStyle::kTeal, 6), Area(video) / 2);
  EXPECT_FALSE(host->IsVisible(page + "/paint4"));
}

TEST_P(GarageRenderTest, TheChallengeShowsTheSongItsGradeAndTheReward) {
  UIManager::Instance()->ShowPanel(UIType::CHALLENGE, true);
  host->StepSeconds(1.0f);
  render::Image frame = Capture("challenge_" + tag + ".png");
  const std::string bg = "UIManager/ChallengePanel/bg";
  // A fresh daily song: no stars yet, the first achievement offered but covered.
  EXPECT_EQ(host->Text(bg + "/gradeText"), "Normal");
  EXPECT_GT(Count(frame, BoxOf(bg + "/gradeText"), UIStyle::kCyan, 40), 40);
  EXPECT_GT(Count(frame, BoxOf(bg + "/curSongNameText"), UIStyle::kText, 40), 150);
  // The cover is a picture, not the panel's plain colour.
  Box cover = BoxOf(bg + "/curSongPic");
  const glm::vec3 panelColor = glm::vec3(UIStyle::kPanel) * UIStyle::kPanel.a;
  EXPECT_LT(Count(frame, cover, panelColor, 10), Area(cover) / 4);
  Box covered = BoxOf(bg + "/achieve/getAchiBtn/getAchiImage");
  EXPECT_GT(Count(frame, covered, {0.19f, 0.21f, 0.32f}, 6), Area(covered) / 3);
  EXPECT_EQ(host->Text(bg + "/achieve/achieveDecText"), "Got 3 stars");
  EXPECT_EQ(host->Text(bg + "/achieve/getCoinText"), "20");
  Box play = BoxOf(bg + "/btnPlay");
  EXPECT_GT(Count(frame, play, UIStyle::kTeal, 6), Area(play) / 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, GarageRenderTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1600)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& screen) {
                           return std::to_string(screen.param.x) + "x" + std::to_string(screen.param.y);
                         });

}  // namespace
}  // namespace tempodash::test
