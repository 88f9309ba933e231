// The timing wizard from the main view's settings: a player who taps 40 ms
// late on its click track (Space, and the circle for the first click) gets an
// audio offset of 40 ms; the flash step and the - and + buttons and keys move
// the offsets 1 ms at a time; all of it is in the record, and the next run
// drives with it.
#include <gtest/gtest.h>

#include "data/TimingOffsets.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/CalibrationPanel.h"
#include "tests/journeys/JourneyHost.h"

namespace tempodash::test {
namespace {

constexpr const char* kPanel = "UIManager/CalibrationPanel";
constexpr const char* kBody = "UIManager/CalibrationPanel/bg/";
constexpr float kDt = 0.002f;

std::string TextOf(JourneyHost& j, const std::string& name) {
  engine::GameObject* o = j.host().Find(kBody + name);
  return o ? o->GetComponent<engine::Text>()->text() : "";
}

void Key(JourneyHost& j, engine::KeyCode key) {
  engine::Input::PressKey(key);
  j.Frames(1, kDt);
  engine::Input::ReleaseKey(key);
}

TEST(CalibrationJourney, TapsFortyMillisecondsLateGiveAFortyMillisecondAudioOffsetThatTheNextRunUses) {
  JourneyHost j;
  j.Online();
  ASSERT_TRUE(j.LaunchHome());
  auto& host = j.host();
  ASSERT_TRUE(j.Tap("UIManager/MainView/setBtn"));
  j.Frames(30);
  ASSERT_TRUE(host.IsVisible("UIManager/SetPanel/bg/calibrateBtn")) << "the menu form offers the wizard";
  ASSERT_TRUE(j.Tap("UIManager/SetPanel/bg/calibrateBtn"));
  j.Frames(30);
  ASSERT_TRUE(j.Shown(UIType::CALIBRATION));
  auto* panel = host.Find(kPanel)->GetComponent<CalibrationPanel>();
  EXPECT_EQ(TextOf(j, "audioText"), "0 ms");
  EXPECT_EQ(TextOf(j, "visualText"), "0 ms");

  ASSERT_TRUE(j.Tap(std::string(kBody) + "startBtn"));
  ASSERT_EQ(panel->step(), CalibrationPanel::Step::Tapping);
  const glm::vec2 circle = engine::RectTransform::Of(host.Find(std::string(kBody) + "mark"))->ScreenRect().center();
  auto& input = engine::EventSystem::Get();
  for (int k = 0; k < CalibrationPanel::kClicks; ++k) {
    const double due = panel->firstClick() + k * CalibrationPanel::kBeat + 0.040;
    while (panel->clock() + kDt < due) j.Frames(1, kDt);
    if (k == 0) {
      input.PointerDown(circle);
      j.Frames(1, kDt);
      input.PointerUp(circle);
    } else {
      Key(j, engine::KeyCode::Space);
    }
  }
  EXPECT_EQ(panel->taps().size(), static_cast<size_t>(CalibrationPanel::kClicks));
  ASSERT_TRUE(j.Until([&] { return panel->step() == CalibrationPanel::Step::Visual; }, 1.0f));
  EXPECT_EQ(panel->clicksPlayed(), CalibrationPanel::kClicks);
  EXPECT_NEAR(j.RecordInt(TimingOffsets::kAudioKey, -1), 40, 2);
  const int audio = j.RecordInt(TimingOffsets::kAudioKey, -1);
  EXPECT_EQ(TextOf(j, "audioText"), CalibrationPanel::Ms(audio));
  EXPECT_EQ(TextOf(j, "resultText"), "Your taps came " + CalibrationPanel::Ms(audio) + " late.");

  // The flash step: the clicks go on, the circle flashes with each.
  const int flashes = panel->flashesShown(), clicks = panel->clicksPlayed();
  j.Frames(2 * 60);
  EXPECT_EQ(panel->flashesShown() - flashes, 4);
  EXPECT_EQ(panel->clicksPlayed() - clicks, 4);
  for (int i = 0; i < 3; ++i) Key(j, engine::KeyCode::Right);
  ASSERT_TRUE(j.Tap(std::string(kBody) + "visualMinus"));
  EXPECT_EQ(j.RecordInt(TimingOffsets::kVisualKey, -1), 2);
  EXPECT_EQ(TextOf(j, "visualText"), "2 ms");
  Key(j, engine::KeyCode::Up);
  ASSERT_TRUE(j.Tap(std::string(kBody) + "audioPlus"));
  ASSERT_TRUE(j.Tap(std::string(kBody) + "audioMinus"));
  EXPECT_EQ(j.RecordInt(TimingOffsets::kAudioKey, -1), audio + 1);

  // Back to the settings, and into a run that drives with the offsets.
  j.Back();
  j.Frames(30);
  EXPECT_FALSE(j.Shown(UIType::CALIBRATION));
  ASSERT_TRUE(j.Shown(UIType::SETTING));
  ASSERT_TRUE(j.Tap("UIManager/SetPanel/bg/closeBtn"));
  j.Frames(30);
  ASSERT_TRUE(j.Tap("UIManager/MainView/buttom/playBtn"));
  ASSERT_TRUE(j.Until([&] { return j.game() && j.Scene() == GameScene::kName; }, 8.0f));
  EXPECT_EQ(j.game()->audioOffsetMs, audio + 1);
  EXPECT_EQ(j.game()->visualOffsetMs, 2);
}

}  // namespace
}  // namespace tempodash::test
