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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "tests/level/TrackFixture.h"
#include "tests/support/GameHost.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

struct Box {
  int x0, y0, x1, y1;  // image pixels, rows from the top
};

class ResultsRenderTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    const glm::ivec2 size = GetParam();
    tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    host = std::make_unique<GameHost>(size.x, size.y);
    std::string error;
    offscreen = render::OffscreenRenderer::Create(size.x, size.y, 4, &error);
    ASSERT_TRUE(offscreen) << error;
    PlayerLocalData::InitData();
    PlayerLocalData::SetIsFirstPlay(false);
    PlayerLocalData::SetRate(1);
    PlayerLocalData::SetCoin(2480);
  }
  void TearDown() override {
    offscreen.reset();
    host.reset();
  }
  // A finished run of the given stars and score on a fresh song.
  void FinishRun(int stars, int score) {
    GameManager* game = GameScene::Build();
    game->SetTheme(0);
    game->loadLevelFiles = false;
    for (int i = 0; i < 12; ++i) game->TerrainDataList.push_back(Row(TerrainType::LINE, 0, 0, 1));
    SongData song;
    song.SetSongName("Neon Skyline");
    song.SetLevelID(9100);
    song.SetEndTime(12000);
    EventManager<MainSceneEvent, GameManager::GamePlayArgs>::PostNotification(
        MainSceneEvent::GamePlay, nullptr,
        GameManager::GamePlayArgs{song, std::make_shared<engine::AudioClip>("Test", 12.0f), 0, "normal"});
    game->Star = stars;
    game->Score = score;
    game->ExtraCoinNum = 24;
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
  // The dialog's own colour over the dimmed black frame.
  static glm::vec3 Over(glm::vec4 top, glm::vec4 dim) {
    glm::vec3 below = glm::vec3(dim) * dim.a;
    return glm::vec3(top) * top.a + below * (1.0f - top.a);
  }

  std::string tag;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<render::OffscreenRenderer> offscreen;
};

TEST_P(ResultsRenderTest, TheResultsPanelShowsTheRunWonAndTheWayOn) {
  FinishRun(3, 12450);
  UIManager::Instance()->ShowPanel(UIType::GAMEOVER, true);
  host->StepSeconds(4.0f);  // stars lit, score counted, bar filled, bottom bar in
  render::Image frame = Capture("results_" + tag + ".png");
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

TEST_P(ResultsRenderTest, TheRevivePanelShowsTheCountdownAndTheVideoOffer) {
  UIManager::Instance()->ShowPanel(UIType::REVIVE, true);
  host->StepSeconds(2.1f);  // about three seconds left: the ring is three-fifths full
  render::Image frame = Capture("revive_" + tag + ".png");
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

INSTANTIATE_TEST_SUITE_P(Screens, ResultsRenderTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1600)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& screen) {
                           return std::to_string(screen.param.x) + "x" + std::to_string(screen.param.y);
                         });

}  // namespace
}  // namespace tempodash::test
