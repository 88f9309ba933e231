// The card the desktop shows while a stand-in network plays a rewarded video,
// drawn at the wide screen: inside the screen, its badge gold, its progress
// bar a third along after a third of the video, and closing it early earns
// nothing.
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdController.h"
#include "ads/AdmobManager.h"
#include "engine/object/GameObject.h"
#include "platform/DesktopAdOverlay.h"
#include "platform/DesktopPrimaryAdSdk.h"
#include "tests/render/PanelRenderFixture.h"

namespace tempodash::test {
namespace {

class AdOverlayRenderTest : public PanelRenderTest {};

TEST_P(AdOverlayRenderTest, TheVideoCardCountsDownAndClosingItEarlyEarnsNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  auto& sdk = DesktopPrimaryAdSdk::Install(host->engine());
  sdk.overlay = true;
  sdk.fillInterstitial = false;
  auto* root = engine::GameObject::Create("SDKManager");
  AdController::CreateOn(root);
  AdmobManager::CreateOn(root);
  host->StepSeconds(1.1f);
  std::vector<bool> answers;
  AdController::Instance()->_ShowRewardAd([&](bool ok, AdType) { answers.push_back(ok); }, "video_get_coin_main", "");
  host->StepSeconds(DesktopPrimaryAdSdk::kVideoSeconds / 3.0f);
  render::CapturedFrame frame = Capture("ad_overlay_video_" + tag + ".png");

  const std::string card = "DesktopAdOverlay/Card";
  Box body = BoxOf(card);
  EXPECT_GE(body.x0, 0);
  EXPECT_GE(body.y0, 0);
  EXPECT_LE(body.x1, frame.width);
  EXPECT_LE(body.y1, frame.height);
  EXPECT_EQ(host->Text(card + "/Title"), "Sponsored video");
  EXPECT_EQ(host->Text(card + "/Screen/Countdown"), "4 s");
  Box badge = BoxOf(card + "/Badge");
  EXPECT_GT(Count(frame, badge, DesktopAdOverlay::kBadge, 8), Area(badge) / 2);
  // The bar: teal over about a third of its length, the rest its dark track.
  Box bar = BoxOf(card + "/Progress");
  const int teal = Count(frame, bar, DesktopAdOverlay::kBar, 12);
  EXPECT_GT(teal, Area(bar) / 5);
  EXPECT_LT(teal, Area(bar) / 2);
  // The scene behind is dimmed: a corner of the frame is nearly black.
  EXPECT_GT(Count(frame, {0, 0, 40, 40}, {0, 0, 0}, 12), 1500);

  ASSERT_TRUE(host->IsVisible(card + "/closeBtn"));
  ASSERT_TRUE(host->Tap(card + "/closeBtn"));
  host->StepSeconds(0.3f);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(host->Find("DesktopAdOverlay"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Wide, AdOverlayRenderTest, ::testing::Values(glm::ivec2(1280, 720)),
                         PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
