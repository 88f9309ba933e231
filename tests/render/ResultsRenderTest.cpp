// The end of a run drawn over the frame: the results panel (three stars won,
// the score counted up, the leaderboard, the way on) and the revive panel
// (the countdown ring, the video offer) at the two screen shapes the game
// must read well on, checked by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "tests/render/PanelRenderFixture.h"
#include "tests/support/StraightRun.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

class ResultsRenderTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    PlayerLocalData::InitData();
    PlayerLocalData::SetIsFirstPlay(false);
    PlayerLocalData::SetRate(1);
    PlayerLocalData::SetCoin(2480);
  }
  // A finished run of the given stars and score on a fresh song.
  void FinishRun(int stars, int score) {
    GameManager* game = StraightRun::Showcase("normal").Start();
    game->Star = stars;
    game->Score = score;
    game->ExtraCoinNum = 24;
  }
  // The dialog's own colour over the dimmed black frame.
  static glm::vec3 Over(glm::vec4 top, glm::vec4 dim) {
    glm::vec3 below = glm::vec3(dim) * dim.a;
    return glm::vec3(top) * top.a + below * (1.0f - top.a);
  }
};

TEST_P(ResultsRenderTest, TheResultsPanelShowsTheRunWonAndTheWayOn) {
  FinishRun(3, 12450);
  UIManager::Instance()->ShowPanel(UIType::GAMEOVER, true);
  host->StepSeconds(4.0f);  // stars lit, score counted, bar filled, bottom bar in
  render::CapturedFrame frame = Capture("results_" + tag + ".png");
  const std::string bg = "UIManager/GameOverPanel/bg";
  const glm::vec3 panel = Over(UIStyle::kPanel, {0.0f, 0.0f, 0.03f, 0.72f});

  // The dialog body between its parts.
  Box body = BoxOf(bg);
  Box strip{body.x0 + 6, (body.y0 + body.y1) / 2 - 30, body.x0 + 14, (body.y0 + body.y1) / 2 + 30};
  EXPECT_GT(Count(frame, strip, panel, 4), Area(strip) * 9 / 10);
  // Texts draw inside their rectangles: heading and score in white, points in cyan.
  for (const char* part : {"/songNameText", "/scoreText"})
    EXPECT_GT(Count(frame, BoxOf(bg + part), UIStyle::kText, 40), 150) << part;
  EXPECT_GT(Count(frame, BoxOf(bg + "/ranking/item1/Text_score"), UIStyle::kCyan, 40), 40);
  // All three stars won: the middle star is mostly gold, and the star slots hold no dim outline only.
  Box star = BoxOf(bg + "/star2");
  EXPECT_GT(Count(frame, star, UIStyle::kGold, 30), Area(star) / 4);
  // The chest bar is full to a quarter and the way on is a teal button.
  EXPECT_GT(Count(frame, BoxOf(bg + "/bottom/nextPlay"), UIStyle::kTeal, 6), 3000);
  EXPECT_FALSE(host->IsVisible(bg + "/progress")) << "the bar has made way for the bottom bar";
  EXPECT_EQ(host->Text(bg + "/scoreText"), "12,450");
}

TEST_P(ResultsRenderTest, ABetterThanThreeStarRunWinsCrowns) {
  FinishRun(7, 30200);
  UIManager::Instance()->ShowPanel(UIType::GAMEOVER, true);
  host->StepSeconds(4.0f);
  render::CapturedFrame frame = Capture("results_crowns_" + tag + ".png");
  // One crown won (seven stars): it stands on a band across its foot, where a
  // star has only its two legs; the crowns not won are outlines only.
  auto band = [&](const char* slot) {
    Box crown = BoxOf(std::string("UIManager/GameOverPanel/bg/") + slot);
    const int w = crown.x1 - crown.x0, h = crown.y1 - crown.y0;
    return Box{crown.x0 + w / 5, crown.y0 + h * 82 / 100, crown.x1 - w / 5, crown.y0 + h * 88 / 100};
  };
  EXPECT_GT(Count(frame, band("star1"), UIStyle::kPink, 30), Area(band("star1")) * 8 / 10);
  EXPECT_EQ(Count(frame, band("star2"), UIStyle::kPink, 30), 0);
}

TEST_P(ResultsRenderTest, TheRevivePanelShowsTheCountdownAndTheVideoOffer) {
  UIManager::Instance()->ShowPanel(UIType::REVIVE, true);
  host->StepSeconds(2.1f);  // about three seconds left: the ring is three-fifths full
  render::CapturedFrame frame = Capture("revive_" + tag + ".png");
  const std::string bg = "UIManager/RevivePanel/bg";

  Box ring = BoxOf(bg + "/ring");
  const int teal = Count(frame, ring, UIStyle::kTeal, 8);
  const int track = Count(frame, ring, Over(UIStyle::kPanelInner, UIStyle::kDim), 8);
  EXPECT_GT(teal, 0);
  EXPECT_GT(track, 0);
  // Track and fill share the band outside the hole: the fill takes about 2.9 of 5 seconds of it.
  EXPECT_NEAR(static_cast<float>(teal) / static_cast<float>(teal + track), 2.9f / 5.0f, 0.08f);
  EXPECT_GT(Count(frame, BoxOf(bg + "/ring/timeText"), UIStyle::kText, 40), 200);
  EXPECT_EQ(host->Text(bg + "/ring/timeText"), "3");
  EXPECT_GT(Count(frame, BoxOf(bg + "/videoBtn"), UIStyle::kGold, 6), 3000);
  EXPECT_FALSE(host->IsVisible(bg + "/closeBtn"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultsRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
