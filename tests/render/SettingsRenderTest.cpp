// The settings panel (its menu form and its run form) and the rate prompt
// (asking for stars, and as the exit dialog) at the two screen shapes the
// game must read well on, checked by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "menus/SettingPanel.h"
#include "progress/RatePanel.h"
#include "tests/render/PanelRenderFixture.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

// Opens the settings panel or the rate prompt over known stored values, captures the frame, and
// counts the pixels near a style colour inside each widget's box. Most bounds are fractions of the
// box's area or small minimum counts, so they hold at both screen shapes. The player's values must
// be stored before a panel is shown, and time must be stepped before the capture.
class SettingsRenderTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    // Stops the setup when the screen can't be opened, as nothing after it would have a game to
    // work on.
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    PlayerLocalData::InitData();
    // The three bar values differ from one another, so a slider tied to the wrong setting shows
    // up. Vibration is stored out of 100: 50 fills half of its bar.
    PlayerLocalData::SetBgmVolume(0.75f);
    PlayerLocalData::SetSoundsVolume(0.25f);
    PlayerLocalData::SetVibration(50);
    PlayerLocalData::SetSensitivity(0.35f);
  }
  // Returns null when the panel doesn't open, so callers assert on the result before capturing.
  // The form is set before the 0.6 s are stepped, which lets the panel settle in it.
  SettingPanel* ShowSettings(bool inRun) {
    auto* panel = UIManager::Instance()->ShowPanel<SettingPanel>(UIType::SETTING, true);
    if (panel) panel->SetIsGameing(inRun);
    host->StepSeconds(0.6f);
    return panel;
  }
};

TEST_P(SettingsRenderTest, TheMenuFormShowsTheStoredSettingsAndTheRateBanner) {
  ASSERT_NE(ShowSettings(false), nullptr);
  render::CapturedFrame frame = Capture("settings_menu_" + tag + ".png");
  const std::string bg = "UIManager/SetPanel/bg/";
  // Each bar's teal fill reaches as far as its stored value: music 0.75, sound 0.25, vibration 0.5.
  struct Case {
    const char* bar;
    float value;
  };
  for (Case c :
       {Case{"fixItem0/bgmSlider", 0.75f}, Case{"fixItem0/soundSlider", 0.25f}, Case{"fixItem1/shakeSlider", 0.5f}}) {
    Box bar = BoxOf(bg + c.bar);
    const int mid = (bar.y0 + bar.y1) / 2;
    Box row{bar.x0, mid - 1, bar.x1, mid + 1};
    // The strip is two pixels high, so halving the count gives filled columns: on a bar 200 wide
    // at 0.75, 300 teal pixels make 150 columns, and 150 / 200 is 0.75.
    const float teal = static_cast<float>(Count(frame, row, UIStyle::kTeal, 12)) / 2.0f;
    // The tolerance leaves room for the knob and rounded ends but keeps the values apart: 0.25
    // accepts up to 0.37, 0.5 starts at 0.38 and ends at 0.62, and 0.75 starts at 0.63.
    EXPECT_NEAR(teal / static_cast<float>(bar.x1 - bar.x0), c.value, 0.12f) << c.bar;
  }
  // The sensitivity in pink, the rate banner's stars and badge in gold, the labels in white.
  EXPECT_GT(Count(frame, BoxOf(bg + "fixItem1/sensitivityText"), UIStyle::kPink, 40), 40);
  EXPECT_EQ(host->Text(bg + "fixItem1/sensitivityText"), "0.35");
  Box badge = BoxOf(bg + "imageRate/FbImage");
  EXPECT_GT(Count(frame, badge, UIStyle::kGold, 8), Area(badge) / 3);
  for (const char* label : {"fixItem0/MusicLabel", "fixItem1/VibrationLabel", "fixItem1/SteeringLabel"})
    EXPECT_GT(Count(frame, BoxOf(bg + label), UIStyle::kText, 40), 100) << label;
  // Restart belongs to the run form, so not one pixel of its button colour may show where it would
  // stand.
  EXPECT_EQ(Count(frame, BoxOf(bg + "restartBtn"), UIStyle::ButtonColor(UIStyle::ButtonKind::Secondary), 6), 0);
}

TEST_P(SettingsRenderTest, TheRunFormShowsRestartAndHomeUnderTheRaisedRows) {
  ASSERT_NE(ShowSettings(true), nullptr);
  render::CapturedFrame frame = Capture("settings_run_" + tag + ".png");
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
  // Just past the three seconds after which the decline text shows; a shorter wait would find its
  // box empty.
  host->StepSeconds(3.2f);
  render::CapturedFrame frame = Capture("rate_" + tag + ".png");
  const std::string bg = "UIManager/RatePanel/bg/";
  for (int i = 1; i <= 5; ++i) {
    Box star = BoxOf(bg + "rateNode/Button" + std::to_string(i));
    // Bounded on both sides: more than 30 gold pixels proves the star is drawn, and less than a
    // third of its box proves it isn't filled.
    const int gold = Count(frame, star, UIStyle::kGold, 40);
    EXPECT_GT(gold, 30) << i;
    EXPECT_LT(gold, Area(star) / 3) << "the wave is over: outlines only";
  }
  EXPECT_GT(Count(frame, BoxOf(bg + "notText/Text"), UIStyle::ButtonColor(UIStyle::ButtonKind::Link), 60), 40);
  EXPECT_EQ(host->Text(bg + "titleText"), "Rate");
}

TEST_P(SettingsRenderTest, TheExitDialogOfARatedPlayerOffersToQuit) {
  // Stored before the prompt is opened, since it decides whether the exit dialog asks for stars.
  PlayerLocalData::SetRate(1);
  auto* rate = UIManager::Instance()->ShowPanel<RatePanel>(UIType::RATE, true);
  ASSERT_NE(rate, nullptr);
  rate->SetIsExit(true);
  host->StepSeconds(0.6f);
  render::CapturedFrame frame = Capture("exit_" + tag + ".png");
  const std::string bg = "UIManager/RatePanel/bg/";
  Box exit = BoxOf(bg + "exitText");
  // More than half of the box must be in the danger colour, which only the button's filled body
  // can reach, not its label alone.
  EXPECT_GT(Count(frame, exit, UIStyle::kDanger, 6), Area(exit) / 2);
  EXPECT_GT(Count(frame, BoxOf(bg + "adNode/farewell"), UIStyle::kText, 40), 200);
  EXPECT_EQ(Count(frame, BoxOf(bg + "adExitNode/Button3"), UIStyle::kGold, 40), 0) << "no stars for a rated player";
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
