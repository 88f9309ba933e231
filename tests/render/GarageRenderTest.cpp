// The garage and the daily challenge drawn offscreen at the two screen shapes
// the game must read well on, checked by pixels: the car in focus on the
// stage with its paint, the tiles' states, the challenge's cover, grade and
// reward card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/ChallengeManager.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "progress/GarageStage.h"
#include "progress/ThemePanel.h"
#include "tests/render/PanelRenderFixture.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

class GarageRenderTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    PlayerLocalData::InitData();
    PlayerLocalData::SetCoin(2480);
    PlayerLocalData::SetPlayerStar(12);
  }
};

TEST_P(GarageRenderTest, TheGarageShowsTheCarInUseOnTheStageAndTheTilesStates) {
  UIManager::Instance()->ShowPanel(UIType::THEME_MAIN, true);
  host->StepSeconds(1.0f);
  render::CapturedFrame frame = Capture("garage_" + tag + ".png");
  const std::string bg = "UIManager/ThemePanel/bg";
  const std::string cars = bg + "/scrollView/carPage";

  EXPECT_GT(Count(frame, BoxOf(bg + "/stage/carName"), UIStyle::kText, 40), 100);
  EXPECT_EQ(host->Text(bg + "/stage/carName"), "Rookie");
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
  render::CapturedFrame apex = Capture("garage_apex_" + tag + ".png");
  EXPECT_EQ(host->Text(bg + "/stage/perk/tipText"), "Score +20%");
  EXPECT_GT(Count(apex, BoxOf(bg + "/stage/perk/tipText"), UIStyle::kGold, 40), 60);
  Box buy = BoxOf(bg + "/stage/coinBtn");
  EXPECT_GT(Count(apex, buy, UIStyle::kGold, 6), Area(buy) / 2);
  EXPECT_EQ(host->Text(bg + "/stage/coinBtn/Text"), "Unlock  5,000");
}

// Pixels of a painted surface, lit or in shade: gold has red and green well
// above blue, blue its blue well above the rest, red its red well above the rest.
int Painted(const render::CapturedFrame& img, Box box, char paint) {
  int n = 0;
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, img.height); ++y)
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, img.width); ++x) {
      glm::ivec4 p = img.At(x, y);
      bool hit = false;
      if (paint == 'g') hit = p.r > 110 && p.g > 80 && p.b < p.g / 3 && p.r - p.g < 80;
      if (paint == 'b') hit = p.b > 110 && p.b > p.r * 2 && p.b > p.g + 40;
      if (paint == 'r') hit = p.r > 110 && p.r > p.g * 3 && p.r > p.b * 3;
      n += hit ? 1 : 0;
    }
  return n;
}

int Changed(const render::CapturedFrame& a, const render::CapturedFrame& b, Box box) {
  int n = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      glm::ivec4 d = glm::abs(a.At(x, y) - b.At(x, y));
      n += d.r + d.g + d.b > 60 ? 1 : 0;
    }
  return n;
}

TEST_P(GarageRenderTest, TheStageShowsTheCarModelInItsPaintTurning) {
  auto* panel = dynamic_cast<ThemePanel*>(UIManager::Instance()->ShowPanel(UIType::THEME_MAIN, true));
  ASSERT_NE(panel, nullptr);
  host->StepSeconds(1.0f);
  const std::string stage = "UIManager/ThemePanel/bg/stage";
  const Box view = BoxOf(stage + "/carView");
  render::CapturedFrame gold = Capture("garage_stage_" + tag + ".png");
  // The first car in its gold paint stands on the stage; the flat swatch is not needed.
  EXPECT_FALSE(host->IsVisible(stage + "/flat"));
  const int goldPixels = Painted(gold, view, 'g');
  EXPECT_GT(goldPixels, Area(view) / 25);
  EXPECT_EQ(Painted(gold, BoxOf("UIManager/ThemePanel/bg/stage/carName"), 'g'), 0) << "the model stays in its picture";

  // It turns by itself: the same car a second later covers other pixels.
  host->StepSeconds(1.0f);
  render::CapturedFrame later = Capture();
  EXPECT_GT(Changed(gold, later, view), Area(view) / 50);

  // Its blue paint goes on the model.
  std::vector<PaintPath>* paints = DataManager::Instance()->GetPointListById(1);
  ASSERT_TRUE(paints && paints->size() > 2);
  ASSERT_EQ((*paints)[2].Color(), "blue");
  panel->ChangeCarTxture((*paints)[2]);
  host->Step(1);
  render::CapturedFrame blue = Capture("garage_stage_blue_" + tag + ".png");
  EXPECT_LT(Painted(blue, view, 'g'), goldPixels / 10);
  EXPECT_GT(Painted(blue, view, 'b'), Area(view) / 25);

  // Another car in focus: its own model in its red paint.
  ASSERT_TRUE(host->Tap("UIManager/ThemePanel/bg/scrollView/carPage/item12"));
  host->Step(2);
  ASSERT_NE(panel->carIntan.Get(), nullptr);
  EXPECT_NE(panel->carIntan->FindChild("rigidbody/Car12/Body"), nullptr);
  EXPECT_EQ(panel->carNode->childCount(), 1u);
  render::CapturedFrame apex = Capture("garage_stage_apex_" + tag + ".png");
  EXPECT_GT(Painted(apex, view, 'r'), Area(view) / 25);
  EXPECT_LT(Painted(apex, view, 'b'), Area(view) / 200);

  // The stage's objects go with the panel.
  engine::Ref<engine::GameObject> root = panel->stage->root;
  ASSERT_TRUE(root.Alive());
  engine::GameObject::DestroyImmediate(panel->gameObject());
  host->Step(1);
  EXPECT_FALSE(root.Alive());
}

TEST_P(GarageRenderTest, ThePaintPageShowsTheFocusedCarsPaints) {
  auto* panel = UIManager::Instance()->ShowPanel(UIType::THEME_MAIN, true);
  ASSERT_NE(panel, nullptr);
  host->StepSeconds(1.0f);
  ASSERT_TRUE(host->Tap("UIManager/ThemePanel/bg/paintBtn"));
  host->Step(2);
  render::CapturedFrame frame = Capture("garage_paints_" + tag + ".png");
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
  render::CapturedFrame frame = Capture("challenge_" + tag + ".png");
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

INSTANTIATE_TEST_SUITE_P(Screens, GarageRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
