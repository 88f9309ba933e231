// The rate prompt and the exit dialog: which answers end the prompts for good,
// which hold the next one back for 48 hours, what each form shows, and the
// store link the game builds.
#include <gtest/gtest.h>

#include <string>

#include "core/DateTime.h"
#include "core/Settings.h"
#include "data/PlayerLocalData.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "platform/PlatformTool.h"
#include "progress/RatePanel.h"
#include "tests/support/GameHost.h"
#include "tests/support/UITestPanels.h"
#include "ui/TipPanel.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

constexpr const char* kPanel = "UIManager/RatePanel";
const std::string kBg = std::string(kPanel) + "/bg/";

// The clock reads `now` and the host supplies frame time, so the two move separately: `Later`
// shifts the date that the 48-hour rule looks at, while `StepSeconds` runs the panel's fades and
// delays.
class RatePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A time whose record text reads back exactly (the record writes the day where the minutes go).
    DateTime::SetClock([this] { return now; });
    PlayerLocalData::InitData();
    // A fresh record must allow the prompt, or the later checks that it is held back would prove
    // nothing.
    ASSERT_TRUE(PlayerLocalData::CanShowRate());
  }
  // The clock lambda captures the fixture, so it has to be removed before the fixture is
  // destroyed.
  void TearDown() override { DateTime::SetClock(nullptr); }
  // The exit form is chosen after the panel is shown. The half second run here counts towards the
  // delays the tests measure.
  RatePanel* Open(bool exit) {
    auto* panel = UIManager::Instance()->ShowPanel<RatePanel>(UIType::RATE, true);
    if (panel) panel->SetIsExit(exit);
    host.StepSeconds(0.5f);
    return panel;
  }
  void Later(int hours) { now = now.AddSeconds(int64_t{3600} * hours); }
  // False when the tip panel was not created, is hidden, or shows another text.
  bool Tipped() const {
    auto* tip = UIManager::Instance()->GetPanel<TipPanel>(UIType::TIP);
    return tip && tip->gameObject()->activeSelf() && tip->tipText()->text() == "Thank you!";
  }

  DateTime now{2026, 3, 9, 9, 9, 0};
  GameHost host;
};

TEST_F(RatePanelTest, AnyRatingEndsThePromptsAndOnlyFiveStarsOpenTheStore) {
  struct Case {
    int stars;
    bool store;
  };
  for (Case c : {Case{4, false}, Case{1, false}, Case{5, true}}) {
    // Clears the rating left by the previous case.
    PlayerLocalData::SetRate(0);
    // The list of opened addresses grows over the cases, so each case counts from where the last
    // one stopped.
    const size_t opened = host.openedUrls().size();
    Open(false);
    ASSERT_TRUE(host.Tap(kBg + "rateNode/Button" + std::to_string(c.stars))) << c.stars;
    EXPECT_EQ(host.openedUrls().size() - opened, c.store ? 1u : 0u) << c.stars;
    EXPECT_EQ(Tipped(), !c.store) << c.stars;
    EXPECT_TRUE(PlayerLocalData::IsRate());
    // Thirty days, far beyond the 48 hours, so only the stored rating can be holding the prompt
    // back.
    Later(24 * 30);
    EXPECT_FALSE(PlayerLocalData::CanShowRate()) << "never asked again, whatever the time";
    host.StepSeconds(2.0f);
    EXPECT_FALSE(host.IsVisible(kPanel));
  }
  // Relies on the five-star case being the last in the list.
  EXPECT_EQ(host.openedUrls().back(), Settings::Get().storeUrl + Settings::Get().packName);
}

TEST_F(RatePanelTest, ASecondTapWhileThePanelFadesOutCountsForNothing) {
  RatePanel* panel = Open(false);
  // No frame runs between the three calls, so the panel is still up for the second and third. The
  // first answer stands: one address opened, and five stars kept although three came last.
  panel->StarTouch(5);
  panel->StarTouch(5);
  panel->StarTouch(3);
  EXPECT_EQ(host.openedUrls().size(), 1u);
  EXPECT_EQ(panel->starNum, 5);
}

TEST_F(RatePanelTest, TheDeclineComesAfterThreeSecondsAndHoldsTheNextPromptBack48Hours) {
  for (bool byBackKey : {false, true}) {
    // The first pass leaves the clock 49 hours on and a decline on record, so both are put back
    // before the second.
    now = {2026, 3, 9, 9, 9, 0};
    PlayerLocalData::SetShowRateTime(DateTime::MinValue());
    Open(false);
    host.StepSeconds(2.0f);  // 2.5 s in
    EXPECT_FALSE(host.IsVisible(kBg + "notText"));
    host.PressBack();
    // 2.9 s after opening, just short of the three seconds.
    host.StepSeconds(0.4f);
    EXPECT_TRUE(host.IsVisible(kPanel)) << "the back key waits for the decline control too";
    // 3.1 s after opening: the decline control is due.
    host.StepSeconds(0.2f);
    ASSERT_TRUE(host.IsVisible(kBg + "notText"));
    if (byBackKey) host.PressBack();
    else ASSERT_TRUE(host.Tap(kBg + "notText"));
    host.StepSeconds(0.5f);
    EXPECT_FALSE(host.IsVisible(kPanel)) << byBackKey;
    EXPECT_FALSE(PlayerLocalData::IsRate());
    Later(47);
    EXPECT_FALSE(PlayerLocalData::CanShowRate()) << byBackKey;
    // 47 and 2 make 49 hours, past the 48.
    Later(2);
    EXPECT_TRUE(PlayerLocalData::CanShowRate()) << byBackKey;
  }
}

TEST_F(RatePanelTest, TheExitDialogQuitsAndItsCloseHoldsNothingBack) {
  Open(true);
  EXPECT_EQ(host.Text(kBg + "titleText"), "Exit");
  EXPECT_TRUE(host.IsVisible(kBg + "exitText"));
  EXPECT_TRUE(host.IsVisible(kBg + "adExitNode/Button3")) << "not rated yet: the stars again";
  EXPECT_FALSE(host.IsVisible(kBg + "adNode"));
  EXPECT_FALSE(host.IsVisible(kBg + "rateNode"));
  // 3.5 s after opening, when a rate prompt would already show its decline control.
  host.StepSeconds(3.0f);
  EXPECT_FALSE(host.IsVisible(kBg + "notText"));
  ASSERT_TRUE(host.Tap(kBg + "closeBtn"));
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kPanel));
  EXPECT_TRUE(PlayerLocalData::CanShowRate()) << "closing the exit dialog does not count as declining";

  Open(true);
  // Checked before the tap, so that the quit request can only come from it.
  EXPECT_FALSE(engine::Application::quitRequested());
  ASSERT_TRUE(host.Tap(kBg + "exitText"));
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(RatePanelTest, ARatedPlayerSeesTheExitDialogWithoutStars) {
  PlayerLocalData::SetRate(1);
  Open(true);
  EXPECT_TRUE(host.IsVisible(kBg + "adNode"));
  EXPECT_FALSE(host.IsVisible(kBg + "adExitNode"));
  EXPECT_FALSE(host.IsVisible(kBg + "rateNode"));
}

TEST_F(RatePanelTest, TheBackKeyOnTheBareMainViewOpensTheExitDialog) {
  RegisterCountingPanel("MainView");
  UIManager::Instance()->ShowPanel(UIType::MAIN, false);
  host.PressBack();
  host.StepSeconds(0.5f);
  ASSERT_TRUE(host.IsVisible(kPanel));
  EXPECT_EQ(host.Text(kBg + "titleText"), "Exit");
  host.PressBack();  // and the back key closes it again at once
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kPanel));
}

TEST_F(RatePanelTest, AnExitDialogOpenedSoonAfterARatePromptKeepsItsOwnControls) {
  Open(false);
  Open(true);  // shown again within the prompt's three seconds, while it is still up
  // Four seconds after the first opening and 3.5 after the second, so a decline still pending from
  // either would have appeared.
  host.StepSeconds(3.0f);
  EXPECT_FALSE(host.IsVisible(kBg + "notText")) << "the earlier prompt's decline must not appear here";
  EXPECT_TRUE(host.IsVisible(kBg + "exitText"));
  // And a star wave interrupted by a tap leaves the chosen stars lit.
  PlayerLocalData::SetRate(0);
  RatePanel* panel = Open(false);
  panel->StarTouch(3);
  // Time for the wave to run out if the tap had not stopped it; afterwards the first three stars
  // must show sprite 1 and the last two sprite 0.
  host.StepSeconds(1.5f);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(panel->starsBtn[static_cast<size_t>(i)].Get()->sprite(), panel->starsSp[i < 3 ? 1 : 0]) << i;
}

TEST(PlatformToolTest, OnlyAPlainPackageIdBecomesAStoreAddress) {
  EXPECT_EQ(PlatformTool::StorePage("io.tempodash.game"), Settings::Get().storeUrl + "io.tempodash.game");
  // Path steps, query and fragment marks, spaces, a line break and a leading dot each give an
  // empty string, as does an empty id, while dots between the parts are accepted.
  for (const char* bad : {"", "a/../b", "x&y=1", "a b", "pkg#frag", ".hidden", "a?b", "pk\ng"})
    EXPECT_EQ(PlatformTool::StorePage(bad), "") << bad;
}

}  // namespace
}  // namespace tempodash::test
