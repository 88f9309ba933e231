// The timing wizard at the two screen shapes: its hint, the circle, the tap
// test's button and the two offsets in ms, readable and inside the dialog;
// the circle lights on a flash of the second step.
#include <gtest/gtest.h>

#include "data/TimingOffsets.h"
#include "menus/CalibrationPanel.h"
#include "tests/render/PanelRenderFixture.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

class CalibrationRenderTest : public PanelRenderTest {};

TEST_P(CalibrationRenderTest, TheOffsetsReadInMsAndTheCircleLightsOnAFlash) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  TimingOffsets::SetAudioMs(40);
  TimingOffsets::SetVisualMs(-7);
  auto* panel = UIManager::Instance()->ShowPanel<CalibrationPanel>(UIType::CALIBRATION, true);
  ASSERT_NE(panel, nullptr);
  host->StepSeconds(0.6f);
  const std::string bg = "UIManager/CalibrationPanel/bg/";
  render::CapturedFrame idle = Capture("calibration_" + tag + ".png");
  EXPECT_EQ(host->Text(bg + "audioText"), "40 ms");
  EXPECT_EQ(host->Text(bg + "visualText"), "-7 ms");
  const Box body = BoxOf("UIManager/CalibrationPanel/bg");
  for (const char* part : {"hintText", "audioText", "visualText", "audioLabel", "visualLabel"}) {
    const Box b = BoxOf(bg + part);
    EXPECT_GT(Count(idle, b, UIStyle::kText, 60) + Count(idle, b, UIStyle::kGold, 60), 40) << part;
    EXPECT_TRUE(b.x0 >= body.x0 && b.x1 <= body.x1 && b.y0 >= body.y0 && b.y1 <= body.y1) << part;
  }
  EXPECT_GT(Count(idle, BoxOf(bg + "startBtn"), UIStyle::kTeal, 8), Area(BoxOf(bg + "startBtn")) / 2);
  const Box mark = BoxOf(bg + "mark");
  const int dim = Count(idle, mark, UIStyle::kTeal, 30);

  // The second step, captured while the circle is lit.
  panel->StartClick();
  while (panel->step() != CalibrationPanel::Step::Visual) host->Step();
  const int flashes = panel->flashesShown();
  while (panel->flashesShown() == flashes) host->Step();
  render::CapturedFrame lit = Capture("calibration_flash_" + tag + ".png");
  EXPECT_GT(Count(lit, mark, UIStyle::kTeal, 30), Area(mark) / 2);
  EXPECT_LT(dim, Area(mark) / 10) << "dim between flashes";
}

INSTANTIATE_TEST_SUITE_P(Screens, CalibrationRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
