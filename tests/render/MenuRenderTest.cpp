// The home screen over its car stage and the loading screen, at the two screen
// shapes the game must read well on, checked by pixels: the car stands in the
// open middle, the play button and its label show, the counters read, and
// the loading dial fills with the needle at its end.
#include <gtest/gtest.h>

#include "core/DateTime.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/Settings.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/object/Scene.h"
#include "menus/DownLoadPanel.h"
#include "menus/MainScene.h"
#include "menus/MainView.h"
#include "tests/render/PanelRenderFixture.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

class MenuRenderTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    // The home view probes the network: here it asks a closed local port.
    savedProbe = Settings::Get().connectivityProbeUrl;
    Settings::Mutable().connectivityProbeUrl = "http://127.0.0.1:1/";
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    PlayerLocalData::InitData();
    PlayerLocalData::SetDailyTime(DateTime::Now());  // today's gift is taken: nothing covers the home view
    PlayerLocalData::SetCoin(1234567);
    PlayerLocalData::SetPlayerStar(42);
    host->engine().Scenes().LoadScene(MainScene::kName);
    host->StepSeconds(0.5f);
  }
  void TearDown() override {
    Settings::Mutable().connectivityProbeUrl = savedProbe;
    PanelRenderTest::TearDown();
  }
  // Distinct colours in `box` (a flat sky has few; a lit car many).
  static int Colours(const render::CapturedFrame& img, Box box) {
    std::vector<int> seen;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, img.height); y += 2)
      for (int x = std::max(box.x0, 0); x < std::min(box.x1, img.width); x += 2) {
        glm::ivec4 p = img.At(x, y);
        seen.push_back((p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8));
      }
    std::sort(seen.begin(), seen.end());
    return static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
  }

  std::string savedProbe;
};

TEST_P(MenuRenderTest, HomeScreenShowsTheCarCountersAndPlayButton) {
  ASSERT_TRUE(host->IsVisible("UIManager/MainView"));
  render::CapturedFrame frame = Capture("menu_main_" + tag + ".png");
  const std::string v = "UIManager/MainView/";

  // The play button's gold body, with its dark label inside.
  Box play = BoxOf(v + "buttom/playBtn");
  int area = (play.x1 - play.x0) * (play.y1 - play.y0);
  EXPECT_GT(Count(frame, play, UIStyle::kGold, 8), area / 2);
  EXPECT_GT(Count(frame, play, {0.05f, 0.07f, 0.14f}, 30), 150);
  // The counters' white digits.
  EXPECT_GT(Count(frame, BoxOf(v + "top/coin/Text"), UIStyle::kText, 30), 100);
  EXPECT_EQ(host->Text(v + "top/coin/Text"), "1,234,567");
  // The car: many shades where it stands, between the list and the side bar.
  Box list = BoxOf(v + "SongListArea"), side = BoxOf(v + "side"), top = BoxOf(v + "top");
  Box car = engine::Screen::height > engine::Screen::width
                ? Box{frame.width / 2 - 120, top.y1 + 40, frame.width / 2 + 120, list.y0 - 20}
                : Box{list.x1 + 40, frame.height / 2 - 80, side.x0 - 40, frame.height / 2 + 80};
  ASSERT_GT(car.x1, car.x0);
  ASSERT_GT(car.y1, car.y0);
  EXPECT_GT(Colours(frame, car), 40) << "no car in the open middle";
}

TEST_P(MenuRenderTest, LoadingScreenDialFillsToItsEnd) {
  auto* panel = UIManager::Instance()->ShowPanel<DownLoadPanel>(UIType::DOWNLOAD, true);
  ASSERT_TRUE(panel);
  panel->InitData(*DataManager::Instance()->GetAllSongList("normal").front(), "endless");
  host->StepSeconds(1.2f);  // the built-in song's dial has filled; the game scene is not loaded yet
  ASSERT_EQ(host->engine().Scenes().ActiveScene().name(), MainScene::kName);
  render::CapturedFrame frame = Capture("menu_loading_" + tag + ".png");
  const std::string d = "UIManager/DownLoadPanel/bg/";
  EXPECT_EQ(host->Text(d + "musicImRoot/progressText"), "100%");
  // The full ring is teal all round; the needle (gold) points right, just below level.
  Box dial = BoxOf(d + "musicImRoot");
  int w = dial.x1 - dial.x0, cx = (dial.x0 + dial.x1) / 2, cy = (dial.y0 + dial.y1) / 2;
  Box leftRing{dial.x0 + w / 40, cy - 4, dial.x0 + w / 14, cy + 4};
  EXPECT_GT(Count(frame, leftRing, UIStyle::kTeal, 10), 8);
  Box right{cx + w / 8, cy - w / 16, cx + w / 3, cy + w / 8};
  Box left{cx - w / 3, cy - w / 3, cx - w / 8, cy + w / 8};
  EXPECT_GT(Count(frame, right, UIStyle::kGold, 20), 20);
  EXPECT_EQ(Count(frame, left, UIStyle::kGold, 20), 0);
  EXPECT_GT(Count(frame, BoxOf(d + "tipText"), UIStyle::kTextMuted, 30), 100);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
