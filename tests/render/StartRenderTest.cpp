// The splash of the start scene at the two screen shapes, checked by pixels:
// the two-coloured title reads, the loading text shows under it, and on a
// first launch the terms dialog lies over the splash with its accept button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/Settings.h"
#include "data/PlayerLocalData.h"
#include "engine/object/Scene.h"
#include "net/DownloadMgr.h"
#include "startup/StartScene.h"
#include "tests/render/PanelRenderFixture.h"
#include "tests/support/GameHost.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

class StartRenderTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    // No content server: the splash must look the same offline.
    savedContent = Settings::Get().contentUrl;
    Settings::Mutable().contentUrl = "http://127.0.0.1:1";
    DownloadMgr::DestroyInstance();
    OpenScreen();
    PlayerLocalData::InitData();
  }
  void TearDown() override {
    PanelRenderTest::TearDown();
    DownloadMgr::DestroyInstance();
    Settings::Mutable().contentUrl = savedContent;
  }

  std::string savedContent;
};

TEST_P(StartRenderTest, SplashShowsTheTitleAndLoadingText) {
  PlayerLocalData::SetAcceptProctol(1);  // straight to the splash, nothing over it
  host->engine().Scenes().LoadScene(StartScene::kName);
  host->StepSeconds(1.0f);  // the title's entrance has played
  ASSERT_TRUE(host->IsVisible("UIManager/LoginPanel"));
  render::CapturedFrame frame = Capture("start_splash_" + tag + ".png");
  const std::string p = "UIManager/LoginPanel/";
  EXPECT_GT(Count(frame, BoxOf(p + "title/Name"), UIStyle::kCyan, 30), 1500);
  EXPECT_GT(Count(frame, BoxOf(p + "title/Name2"), UIStyle::kGold, 30), 1500);
  EXPECT_GT(Count(frame, BoxOf(p + "LoadingText"), UIStyle::kTextMuted, 30), 60);
  EXPECT_FALSE(host->IsVisible(p + "facebookBtn"));
  // The night backdrop fills the corners (no game scene shows through).
  EXPECT_GT(Count(frame, {0, 0, 40, 40}, {0.03f, 0.035f, 0.09f}, 6), 1500);
}

TEST_P(StartRenderTest, FirstLaunchTermsLieOverTheSplash) {
  host->engine().Scenes().LoadScene(StartScene::kName);
  host->StepSeconds(1.0f);
  ASSERT_TRUE(host->IsVisible("UIManager/ProtocolPanel"));
  render::CapturedFrame frame = Capture("start_terms_" + tag + ".png");
  Box accept = BoxOf("UIManager/ProtocolPanel/bg/AcceptBtn");
  int area = (accept.x1 - accept.x0) * (accept.y1 - accept.y0);
  EXPECT_GT(Count(frame, accept, UIStyle::ButtonColor(UIStyle::ButtonKind::Primary), 12), area / 3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StartRenderTest, ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720)),
                         PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
