// The settings' Controls page at the two screen shapes, and the focus ring:
// drawn round the focused button in the interface's cyan, and gone without focus.
#include <gtest/gtest.h>

#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "menus/ControlsSection.h"
#include "menus/SettingPanel.h"
#include "render/FocusRing.h"
#include "tests/render/PanelRenderFixture.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Opens the settings panel at the screen size given by the test parameter, switches it to its
// controls section and counts cyan pixels around the first key button, before and after focus
// moves to it. The capture helper draws the interface first and the ring second, because the ring
// is a separate pass over the finished interface. Both counts use the same boxes, measured before
// focus, so the only thing meant to change between them is the ring.
class ControlsRenderTest : public PanelRenderTest {
 protected:
  render::CapturedFrame CaptureWithRing(const std::string& png) {
    render::CapturedFrame frame = offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) {
      render::UIRenderer::Draw(d, w, h);
      render::FocusRing::Draw(d, w, h);
    });
    EXPECT_TRUE(frame.SavePng(png, nullptr));
    return frame;
  }
};

TEST_P(ControlsRenderTest, TheFocusedKeyButtonWearsACyanRing) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  PlayerLocalData::InitData();
  auto* panel = UIManager::Instance()->ShowPanel<SettingPanel>(UIType::SETTING, true);
  ASSERT_NE(panel, nullptr);
  host->StepSeconds(0.6f);
  auto* controls = panel->gameObject()->GetComponent<ControlsSection>();
  ASSERT_NE(controls, nullptr);
  controls->Open();
  host->Step();
  const std::string page = "UIManager/SetPanel/bg/controls/";
  EXPECT_EQ(host->Text(page + "steerLeftKey/Text"), "Left / A");

  const glm::vec3 cyan{57 / 255.0f, 250 / 255.0f, 253 / 255.0f};
  Box key = BoxOf(page + "steerLeftKey");
  // The ring lies a few pixels outside the button.
  const int pad = static_cast<int>(16.0f * static_cast<float>(std::min(GetParam().x, GetParam().y)) / 720.0f);
  Box around{key.x0 - pad, key.y0 - pad, key.x1 + pad, key.y1 + pad};
  // Cyan inside the button is subtracted from cyan in the widened box, which leaves just the band
  // around it, so cyan in the button's own art cannot pass for a ring.
  const int outside = Count(CaptureWithRing("controls_" + tag + ".png"), around, cyan, 10) -
                      Count(CaptureWithRing("controls_" + tag + ".png"), key, cyan, 10);
  EXPECT_LT(outside, 20) << "no ring without focus";

  ASSERT_TRUE(engine::EventSystem::Get().FocusNext());
  ASSERT_EQ(engine::EventSystem::Get().focused(), host->Find(page + "steerLeftKey"));
  render::CapturedFrame ringed = CaptureWithRing("controls_focus_" + tag + ".png");
  const int ring = Count(ringed, around, cyan, 10) - Count(ringed, key, cyan, 10);
  // The limit grows with the button: one of 200 by 50 has a perimeter of 500, so more than 1000
  // cyan pixels are needed, an average thickness above two.
  const int perimeter = 2 * ((key.x1 - key.x0) + (key.y1 - key.y0));
  EXPECT_GT(ring, perimeter * 2) << "a ring of a few pixels all round";
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlsRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
