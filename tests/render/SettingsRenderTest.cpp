// The settings panel (its menu form and its run form) and the rate prompt
// (asking for stars, and as the exit dialog) at the two screen shapes the
// game must read well on, checked by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "tests/support/GameHost.h"
#include "ui/RatePanel.h"
#include "ui/SettingPanel.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

struct Box {
  int x0, y0, x1, y1;  // image pixels, rows from the top
};

class SettingsRenderTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    const glm::ivec2 size = GetParam();
    tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    host = std::make_unique<GameHost>(size.x, size.y);
    std::string error;
    offscreen = render::OffscreenRenderer::Create(size.x, size.y, 4, &error);
    ASSERT_TRUE(offscreen) << error;
    PlayerLocalData::InitData();
    PlayerLocalData::SetBgmVolume(0.75f);
    PlayerLocalData::SetSoundsVolume(0.25f);
    PlayerLocalData::SetVibration(50);
    PlayerLocalData::SetSensitivity(0.35f);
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
  SettingPanel* ShowSettings(bool inRun) {
    auto* panel = UIManager::Instance()->ShowPanel<SettingPanel>(UIType::SETTING, true);
    if (panel) panel->SetIsGameing(inRun);
    host->StepSeconds(0.6f);
    return panel;
  }

  std::string tag;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<render::OffscreenRenderer> offscreen;
};

TEST_P(SettingsRenderTest, TheMenuFormShowsTheStoredSettingsAndTheRateBanner) {
  ASSERT_NE(ShowSettings(false), nullptr);
  render::Image frame = Capture("settings_menu_" + tag + ".png");
  const std::string bg = "UIManager/SetPanel/bg/";
  // Each bar's teal fill reaches as far as its stored value: music 0.75, sound 0.25, vibration 0.5.
  struct Case {
    const char* bar;
    float value;
  };
  for (Case c : {Case{"fixItem0/bgmSlider", 0.75f}, Case{"fixItem0/soundSlider", 0.25f},
                 Case{"fixItem1/shakeSlider", 0.5f}}) {
    Box bar = BoxOf(bg + c.bar);
    const int mid = (bar.y0 + bar.y1) / 2;
    Box row{bar.x0, mid - 1, bar.x1, mid + 1};
    const float teal = static_cast<float>(Count(frame, row, UIStyle::kTeal, 12)) / 2.0f;
    EXPECT_NEAR(teal / static_cast<float>(bar.x1 - bar.x0), c.value, 0.12f) << c.bar;
  }
  // The sensitivity in pink, the rate banner's stars and badge in gold, the labels in white.
  EXPECT_GT(Count(frame, BoxOf(bg + "fixItem1/sensitivityText"), UIStyle::kPink, 40), 40);
  EXPECT_EQ(host->Text(bg + "fixItem1/sensitivityText"), "0.35");
  Box badge = BoxOf(bg + "imageRate/FbImage");
  EXPECT_GT(Count(frame, badge, UIStyle::kGold, 8), Area(badge) / 3);
  for (const char* label : {"fixItem0/MusicLabel", "fixItem1/VibrationLabel", "fixItem1/SteeringLabel"})
    EXPECT_GT(Count(frame, BoxOf(bg + label), UIStyle::kText, 40), 100) << label;
  EXPECT_EQ(Count(frame, BoxOf(bg + "restartBtn"), UIStyle::ButtonColor(UIStyle::ButtonKind::Secondary), 6), 0);
}

TEST_P(SettingsRenderTest, TheRunFormShowsRestartAndHomeUnderTheRaisedRows) {
  ASSERT_NE(ShowSettings(true), nullptr);
  render::Image frame = Capture("settings_run_" + tag + ".png");
  const std::string bg = "UIManager/SetPanel/bg/";
  EXPECT_GT(Count(frame, BoxOf(bg + "homeBtn"), UIStyle::kTeal, 6), Area(BoxOf(bg + "homeBtn")) / 2);
  EXPECT_GT(Count(frame, BoxOf(bg + "restartBtn/Text"), UIStyle::kText, 40), 100);
  // The rows clear the heading and the buttons: the practice strip ends above them.
  EXPECT_LT(BoxOf(bg + "fixItem2/strip").y1, BoxOf(bg + "homeBtn").y0);
  EXPECT_GT(BoxOf(bg + "fixItem0/MusicLabel").y0, BoxOf(bg + "Title").y1);
  EXPECT_FALSE(host->IsVisible(bg + "imageRate"));
}

TEST_P(SettingsRenderTest, TheRatePromptShowsFiveStarsAndTheDeclineAfterThreeSeconds) {
  auto* rate = UIManager::Instance()->ShowPanel<RatePanel>(UIType::RATE, true);
  ASSERT_NE(rate, nullptr);
  rate->SetIsExit(false);
  host->StepSeconds(3.2f);
  render::Image frame = Capture("rate_" + tag + ".png");
  const std::string bg = "UIManager/RatePanel/bg/";
  for (int i = 1; i <= 5; ++i) {
    Box star = BoxOf(bg + "rateNode/Button" + std::to_string(i));
    const int gold = Count(frame, star, UIStyle::kGold, 40);
    EXPECT_GT(gold, 30) << i;
    EXPECT_LT(gold, Area(star) / 3) << "the wave is over: outlines only";
  }
  EXPECT_GT(Count(frame, BoxOf(bg + "notText/Text"), UIStyle::ButtonColor(UIStyle::ButtonKind::Link), 60), 40);
  EXPECT_EQ(host->Text(bg + "titleText"), "Rate");
}

TEST_P(SettingsRenderTest, TheExitDialogOfARatedPlayerOffersToQuit) {
  PlayerLocalData::SetRate(1);
  auto* rate = UIManager::Instance()->ShowPanel<RatePanel>(UIType::RATE, true);
  ASSERT_NE(rate, nullptr);
  rate->SetIsExit(true);
  host->StepSeconds(0.6f);
  render::Image frame = Capture("exit_" + tag + ".png");
  const std::string bg = "UIManager/RatePanel/bg/";
  Box exit = BoxOf(bg + "exitText");
  EXPECT_GT(Count(frame, exit, UIStyle::kDanger, 6), Area(exit) / 2);
  EXPECT_GT(Count(frame, BoxOf(bg + "adNode/farewell"), UIStyle::kText, 40), 200);
  EXPECT_EQ(Count(frame, BoxOf(bg + "adExitNode/Button3"), UIStyle::kGold, 40), 0) << "no stars for a rated player";
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsRenderTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1600)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& screen) {
                           return std::to_string(screen.param.x) + "x" + std::to_string(screen.param.y);
                         });

}  // namespace
}  // namespace tempodash::test
