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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "tests/support/GameHost.h"
#include "net/DownloadMgr.h"
#include "net/StartScene.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

struct Box {
  int x0, y0, x1, y1;  // image pixels, rows from the top
};

class StartRenderTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    const glm::ivec2 size = GetParam();
    // No content server: the splash must look the same offline.
    savedContent = Settings::Get().contentUrl;
    Settings::Mutable().contentUrl = "http://127.0.0.1:1";
    DownloadMgr::DestroyInstance();
    host = std::make_unique<GameHost>(size.x, size.y);
    tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    std::string error;
    offscreen = render::OffscreenRenderer::Create(size.x, size.y, 4, &error);
    ASSERT_TRUE(offscreen) << error;
    PlayerLocalData::InitData();
    StartScene::Register();
  }
  void TearDown() override {
    host.reset();
    DownloadMgr::DestroyInstance();
    Settings::Mutable().contentUrl = savedContent;
  }
  render::Image Capture(const std::string& png) {
    render::Image frame =
        offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { render::UIRenderer::Draw(d, w, h); });
    EXPECT_TRUE(frame.SavePng(png, nullptr));  // kept next to the test program for a look by eye
    return frame;
  }
  Box BoxOf(const std::string& path) const {
    engine::Rect r = engine::RectTransform::Of(host->Find(path))->ScreenRect();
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

  std::unique_ptr<GameHost> host;
  std::unique_ptr<render::OffscreenRenderer> offscreen;
  std::string tag;
  std::string savedContent;
};

TEST_P(StartRenderTest, SplashShowsTheTitleAndLoadingText) {
  PlayerLocalData::SetAcceptProctol(1);  // straight to the splash, nothing over it
  host->engine().Scenes().LoadScene(StartScene::kName);
  host->StepSeconds(1.0f);  // the title's entrance has played
  ASSERT_TRUE(host->IsVisible("UIManager/LoginPanel"));
  render::Image frame = Capture("start_splash_" + tag + ".png");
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
  render::Image frame = Capture("start_terms_" + tag + ".png");
  Box accept = BoxOf("UIManager/ProtocolPanel/bg/AcceptBtn");
  int area = (accept.x1 - accept.x0) * (accept.y1 - accept.y0);
  EXPECT_GT(Count(frame, accept, UIStyle::ButtonColor(UIStyle::ButtonKind::Primary), 12), area / 3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StartRenderTest, ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720)),
                         [](const auto& row) { return std::to_string(row.param.x) + "x" + std::to_string(row.param.y); });

}  // namespace
}  // namespace tempodash::test
