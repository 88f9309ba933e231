// The daily gift: the plain control's one-second wait, 100 plain or 300 for a
// video and then the box, the tip and the close, one payment per day however
// the taps and rewards arrive, the calendar-day boundary, and leaving without
// collecting.
#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UIAnimator.h"
#include "progress/DailyPanel.h"
#include "tests/support/RewardFixture.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Plays the daily gift panel against a clock the test controls, starting from 40 coins. Opening
// the panel, tapping and stepping host time drive its waits and animations, while SetNow alone
// moves the calendar that decides whether a gift is due. The two times are independent: stepping
// the host never changes the day. Payment shows in the stored coins, and `bgms` records each
// return to the main view's music, which marks a close.
constexpr const char* kPanel = "UIManager/DailyPanel";

class DailyPanelTest : public RewardFixture {
 protected:
  DailyPanelTest() {
    SetNow({2026, 12, 22, 20, 15, 0});
    PlayerLocalData::SetCoin(40);
  }
  // The installed clock captures this fixture, so it has to be replaced before the object is gone.
  ~DailyPanelTest() override { DateTime::SetClock(nullptr); }
  void SetNow(DateTime t) {
    now = t;
    // The lambda reads `now` on each call, so it follows later changes to the field.
    DateTime::SetClock([this] { return now; });
  }
  // The 0.4 seconds stepped here count towards the plain control's one-second wait.
  DailyPanel* Open() {
    auto* panel = UIManager::Instance()->ShowPanel<DailyPanel>(UIType::DAILY, true);
    host.StepSeconds(0.4f);
    return panel;
  }
  std::string P(const std::string& part) const { return std::string(kPanel) + "/bg/" + part; }
  std::string BoxState() const { return host.Find(P("box"))->GetComponent<engine::UIAnimator>()->currentState(); }

  DateTime now;
};

TEST_F(DailyPanelTest, ThePlainGiftWaitsASecondThenPays100OpensTheBoxAndCloses) {
  ASSERT_TRUE(PlayerLocalData::CanShowDaily());
  DailyPanel* panel = Open();
  EXPECT_EQ(host.Text(P("amount/coinText")), "+100");
  // 0.4 + 0.5 puts this at 0.9 seconds, just before the control appears, and the next step reaches
  // 1.1.
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(P("cancelText"))) << "not before one second";
  host.StepSeconds(0.2f);
  ASSERT_TRUE(host.Tap(P("cancelText")));
  EXPECT_EQ(PlayerLocalData::Coin(), 140);
  EXPECT_FALSE(PlayerLocalData::CanShowDaily());
  EXPECT_EQ(BoxState(), "open");
  // Calling the handlers directly skips the controls, so it is the handlers themselves that must
  // refuse a second payment.
  panel->CancelClick();
  panel->VideoBtnClic();
  EXPECT_EQ(PlayerLocalData::Coin(), 140) << "a second tap takes nothing";
  host.StepSeconds(1.05f);
  EXPECT_EQ(Tip(), "Got 100 cash.");
  EXPECT_TRUE(host.IsVisible(kPanel));
  host.StepSeconds(1.0f);
  EXPECT_EQ(bgms, std::vector<bool>{true}) << "the main view's music again";
  EXPECT_GT(coinRefreshes, 0);
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kPanel));
  EXPECT_EQ(bgms.size(), 1u) << "closed once";
}

TEST_F(DailyPanelTest, AWatchedVideoPays300OnceAndCountsTheVideo) {
  Ads(DesktopAdOutcome::Watched);
  DailyPanel* panel = Open();
  ASSERT_TRUE(host.Tap(P("videoBtn")));
  EXPECT_EQ(PlayerLocalData::Coin(), 40) << "nothing before the video closes";
  host.StepSeconds(0.7f);
  EXPECT_EQ(PlayerLocalData::Coin(), 340);
  EXPECT_TRUE(panel->collected);
  EXPECT_EQ(host.Text(P("amount/coinText")), "+300");
  EXPECT_EQ(Progress(TaskData::TaskType::VIDEO), 1);
  // Both ways of collecting are tried again, with enough time for another video to end. A second
  // payment would leave 440 or 640 coins instead of 340.
  panel->CancelClick();
  panel->VideoBtnClic();
  host.StepSeconds(0.7f);
  EXPECT_EQ(PlayerLocalData::Coin(), 340);
  EXPECT_EQ(Progress(TaskData::TaskType::VIDEO), 1);
  host.StepSeconds(1.5f);
  EXPECT_FALSE(host.IsVisible(kPanel));
}

TEST_F(DailyPanelTest, RefusedVideosAndAVideoForADayCollectedMeanwhileGrantNothing) {
  Open();
  ASSERT_TRUE(host.Tap(P("videoBtn")));  // no ad service
  Ads(DesktopAdOutcome::ClosedEarly);
  ASSERT_TRUE(host.Tap(P("videoBtn")));
  host.StepSeconds(1.0f);
  Ads(DesktopAdOutcome::Watched, false);
  ASSERT_TRUE(host.Tap(P("videoBtn")));
  host.StepSeconds(1.0f);
  EXPECT_EQ(PlayerLocalData::Coin(), 40);
  EXPECT_TRUE(PlayerLocalData::CanShowDaily());

  Ads(DesktopAdOutcome::Watched);
  DailyPanel* panel = UIManager::Instance()->GetPanel<DailyPanel>(UIType::DAILY);
  ASSERT_TRUE(host.Tap(P("videoBtn")));
  // The day was still open at the tap, so only a check made when the reward arrives can stop this
  // payment.
  PlayerLocalData::SetDailyTime(now);  // today's gift taken elsewhere while the video plays
  host.StepSeconds(1.0f);
  EXPECT_EQ(PlayerLocalData::Coin(), 40);
  EXPECT_FALSE(panel->collected);
  // The refused reward must leave no half-finished state: the box stays shut and the panel can
  // still be closed by hand.
  EXPECT_FALSE(panel->isOpen);
  EXPECT_TRUE(host.IsVisible(kPanel)) << "the panel stays usable";
  EXPECT_EQ(BoxState(), "idle");
  ASSERT_TRUE(host.Tap(P("closeBtn")));
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kPanel));
}

TEST_F(DailyPanelTest, ClosingWithoutCollectingLeavesTheDayOpen) {
  Open();
  ASSERT_TRUE(host.Tap(P("closeBtn")));
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kPanel));
  EXPECT_EQ(bgms, std::vector<bool>{true});
  EXPECT_EQ(PlayerLocalData::Coin(), 40);
  // Closing stores no collection date, so the gift remains due on the same day.
  EXPECT_TRUE(PlayerLocalData::CanShowDaily());
  // Opened again, it starts over: the plain control waits its second again.
  Open();
  EXPECT_FALSE(host.IsVisible(P("cancelText")));
  EXPECT_TRUE(host.IsVisible(P("videoBtn")));
}

TEST_F(DailyPanelTest, TheGiftComesBackOnTheNextCalendarDayNotBefore) {
  struct Case {
    DateTime collected, later;
    bool again;
  };
  // The rule compares calendar dates, not elapsed hours: the first pair is almost 24 hours apart
  // and gives nothing, while the second is one second apart and pays again.
  const Case cases[] = {
      {{2026, 12, 22, 0, 0, 5}, {2026, 12, 22, 23, 59, 59}, false},  // the whole same day
      {{2026, 12, 22, 23, 59, 59}, {2026, 12, 23, 0, 0, 0}, true},  // one second later, past midnight
      {{2026, 12, 31, 22, 0, 0}, {2027, 1, 1, 0, 0, 1}, true},  // past the new year
      {{2026, 2, 28, 13, 0, 0}, {2026, 3, 1, 1, 0, 0}, true},  // the end of a month
      {{2026, 12, 22, 13, 0, 0}, {2026, 12, 22, 23, 0, 0}, false},  // the stored hour reads back early
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collected.ToRecordText() + " -> " + c.later.ToRecordText());
    // Clears the date left by the case before. Without this, the February case would start with a
    // stored date from January 2027.
    PlayerLocalData::SetDailyTime(DateTime::MinValue());
    SetNow(c.collected);
    DailyPanel* panel = Open();
    // Only 0.4 seconds have passed since opening, so the test calls this itself instead of waiting
    // for the control.
    panel->ObjVisible();
    panel->CancelClick();
    ASSERT_TRUE(panel->collected);
    host.StepSeconds(2.5f);
    SetNow(c.later);
    EXPECT_EQ(PlayerLocalData::CanShowDaily(), c.again);
    // Coins add up over the cases, so the second visit is measured as a difference: 100 on a new
    // day, 0 on the same one.
    const int coins = PlayerLocalData::Coin();
    Open()->CancelClick();
    EXPECT_EQ(PlayerLocalData::Coin(), coins + (c.again ? 100 : 0));
    host.StepSeconds(2.5f);
    // Hides the panel whether or not the second visit paid, so the next case starts from a fresh
    // opening.
    UIManager::Instance()->HidePanel(UIType::DAILY, false);
  }
}

}  // namespace
}  // namespace tempodash::test
