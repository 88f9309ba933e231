// The house video ad at the two screen shapes the game must read well on:
// playing with its skip button, countdown and install banner, and ended on
// its closing picture with the close button, checked by pixels.
#include <gtest/gtest.h>

#include "ads/AdsPanel.h"
#include "ads/OurAdsManager.h"
#include "core/DateTime.h"
#include "platform/VideoPlayer.h"
#include "tests/render/PanelRenderFixture.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

class HouseAdRenderTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    OurAdsManager::Instance()->ShowRewardedAd([](bool) {});
    panel = OurAdsManager::Instance()->adsPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeSelf());
  }
  // Distinct colours in a box, counted coarsely (a picture, not a flat fill).
  static int Colours(const render::CapturedFrame& img, Box b) {
    std::vector<bool> seen(4096, false);
    int n = 0;
    for (int y = std::max(b.y0, 0); y < std::min(b.y1, img.height); y += 2)
      for (int x = std::max(b.x0, 0); x < std::min(b.x1, img.width); x += 2) {
        glm::ivec4 p = img.At(x, y);
        int key = (p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4);
        if (!seen[static_cast<size_t>(key)]) seen[static_cast<size_t>(key)] = true, ++n;
      }
    return n;
  }
  AdsPanel* panel = nullptr;
  static constexpr const char* kFrame = "AdsPanel/Frame/";
};

TEST_P(HouseAdRenderTest, PlayingShowsTheVideoWithSkipCountdownAndBanner) {
  const std::string f = kFrame;
  // The first seconds: the countdown sits on its badge, a dark disc in a white ring.
  host->StepSeconds(2.0f);
  render::CapturedFrame start = Capture("housead_start_" + tag + ".png");
  const Box badge = BoxOf(f + "imageTime");
  EXPECT_GT(Count(start, badge, {1, 1, 1}, 30), Area(badge) / 8);
  EXPECT_GT(Count(start, badge, {0.08f, 0.09f, 0.19f}, 30), Area(badge) / 4);
  EXPECT_FALSE(host->IsVisible(f + "skipBtn"));

  host->StepSeconds(4.0f);
  render::CapturedFrame frame = Capture("housead_playing_" + tag + ".png");
  const Box video = BoxOf(f + "videoImage");
  // The video fills the frame's height and keeps its shape; the rest of the screen stays dark.
  EXPECT_GT(Colours(frame, video), 60);
  EXPECT_EQ(Count(frame, {0, 0, 8, 8}, {0, 0, 0.02f}, 6), 64) << "a dark margin around the video";
  Box skip = BoxOf(f + "skipBtn");
  EXPECT_GT(Count(frame, skip, UIStyle::ButtonColor(UIStyle::ButtonKind::Secondary), 6), Area(skip) / 3);
  EXPECT_GT(Count(frame, BoxOf(f + "skipBtn/Text"), UIStyle::kText, 40), 30);
  EXPECT_GT(Count(frame, BoxOf(f + "imageTime/textTime"), UIStyle::kText, 40), 20);
  // The banner's install button is teal and its stars gold.
  const Box banner = BoxOf(f + "banner");
  EXPECT_GT(Count(frame, banner, glm::vec3(0.2f, 0.85f, 0.76f), 40), Area(banner) / 30);
  EXPECT_GT(Count(frame, banner, UIStyle::kGold, 40), 10);
  EXPECT_LT(banner.y1, frame.height) << "the banner sits inside the screen";
}

TEST_P(HouseAdRenderTest, TheEndShowsTheClosingPictureAndTheCloseButton) {
  host->StepSeconds(static_cast<float>(panel->video()->length()) + 0.2f);
  render::CapturedFrame frame = Capture("housead_end_" + tag + ".png");
  const std::string f = kFrame;
  EXPECT_TRUE(host->IsVisible(f + "endPic"));
  Box close = BoxOf(f + "closeBtn");
  EXPECT_GT(Count(frame, close, UIStyle::ButtonColor(UIStyle::ButtonKind::Secondary), 6), Area(close) / 3);
  EXPECT_GT(Count(frame, BoxOf(f + "closeBtn/Text"), UIStyle::kText, 40), 20);
  // The closing picture's call to play: a pink pill under the sphere.
  const Box end = BoxOf(f + "endPic");
  EXPECT_GT(Count(frame, end, glm::vec3(1.0f, 0.36f, 0.6f), 40), Area(end) / 200);
  EXPECT_GT(Colours(frame, end), 60);
}

TEST_P(HouseAdRenderTest, TheGiveUpDialogDimsTheVideo) {
  host->StepSeconds(6.0f);
  panel->SkipBtn();
  host->StepSeconds(0.5f);
  render::CapturedFrame frame = Capture("housead_skip_" + tag + ".png");
  const Box box = BoxOf("AdsPanel/tip/Image");
  EXPECT_GT(Count(frame, box, glm::vec3(UIStyle::kPanel), 12), Area(box) / 2);
  const Box keep = BoxOf("AdsPanel/tip/Image/Continue");
  EXPECT_GT(Count(frame, keep, glm::vec3(UIStyle::kTeal), 8), Area(keep) / 2);
  EXPECT_GT(Count(frame, BoxOf("AdsPanel/tip/Image/Title"), UIStyle::kText, 40), 150);
}

INSTANTIATE_TEST_SUITE_P(Screens, HouseAdRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
