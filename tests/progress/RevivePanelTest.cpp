// The revive panel: the free first-run revive, the video revive through the
// ad mediation (watched, closed early, none to show, a reward after giving
// up), the countdown and its taps, giving up, and an answer from elsewhere.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "platform/AnalyticsLog.h"
#include "platform/DesktopAdPlayer.h"
#include "progress/RevivePanel.h"
#include "tests/support/RewardFixture.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Opens the revive offer on a simulated host and checks what each way out of it leaves behind. The
// fixture subscribes to the Resurrect event before a panel exists and stores each posted value in
// a vector, so comparing that vector proves both the answer and that it was given once. Tests that
// need a video install an ad outcome first, tap, then step simulated time until the result
// arrives. Coins, task progress and panel visibility are read afterwards.
constexpr const char* kPanel = "UIManager/RevivePanel";

struct Owner : engine::Component {};

class RevivePanelTest : public RewardedVideoTest {
 protected:
  RevivePanelTest() {
    // A balance above 999 also exercises the thousands separator, and an unchanged 1234 afterwards
    // proves the free revive took nothing.
    PlayerLocalData::SetCoin(1234);
    auto* o = engine::GameObject::Create("run");
    owner = o->AddComponent<Owner>();
    EventManager<GameSceneEvent, bool>::AddListener(
        GameSceneEvent::Resurrect, owner, [this](engine::Component*, const bool& r) { answers.push_back(r); });
  }

  RevivePanel* Open(bool firstRun) {
    // The flag is set before the panel is shown because the offer depends on it: coinBtn reading
    // "Free" on a first run, videoBtn otherwise.
    PlayerLocalData::SetIsFirstPlay(firstRun);
    auto* panel = UIManager::Instance()->ShowPanel<RevivePanel>(UIType::REVIVE, true);
    host.StepSeconds(0.4f);  // past the pop-in
    return panel;
  }
  std::string P(const std::string& part) const { return std::string(kPanel) + "/bg/" + part; }

  Owner* owner = nullptr;
  std::vector<bool> answers;
};

TEST_F(RevivePanelTest, TheFirstRunRevivesForFreeAndCostsNothing) {
  const int revives = Progress(TaskData::TaskType::REVIVE);
  Open(true);
  EXPECT_EQ(host.Text(P("coinBtn/Text")), "Free");
  EXPECT_FALSE(host.IsVisible(P("videoBtn")));
  EXPECT_EQ(host.Text(P("coinObj/coinText")), "1,234");
  ASSERT_TRUE(host.Tap(P("coinBtn")));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(PlayerLocalData::Coin(), 1234);
  EXPECT_EQ(Progress(TaskData::TaskType::REVIVE), revives + 1);
  EXPECT_FALSE(host.IsVisible(kPanel));
  bool sent = false;
  // The whole log is searched, as other events may have been recorded around this one.
  for (const auto& e : AnalyticsLog::Events()) sent = sent || e.name == "coin_revive";
  EXPECT_TRUE(sent);
}

TEST_F(RevivePanelTest, TheCountdownOnlyShowsGiveUpAndGivingUpAnswersOnce) {
  RevivePanel* panel = Open(false);
  EXPECT_FALSE(host.IsVisible(P("coinBtn")));
  EXPECT_TRUE(host.IsVisible(P("videoBtn")));
  EXPECT_EQ(host.Text(P("ring/timeText")), "5");
  host.StepSeconds(2.0f);
  EXPECT_EQ(host.Text(P("ring/timeText")), "3");
  EXPECT_FALSE(host.IsVisible(P("closeBtn")));
  // With the opening, 0.4 + 2.0 + 3.0 = 5.4 seconds have now been stepped, past the five-second
  // count.
  host.StepSeconds(3.0f);
  EXPECT_TRUE(panel->isTimeEnd);
  EXPECT_TRUE(host.IsVisible(P("closeBtn")));
  EXPECT_EQ(host.Text(P("ring/timeText")), "0");
  host.StepSeconds(20.0f);
  EXPECT_TRUE(answers.empty()) << "running out of time decides nothing";
  EXPECT_TRUE(host.IsVisible(kPanel));

  ASSERT_TRUE(host.Tap(P("closeBtn")));
  // Called directly, so the single answer doesn't depend on whether the fading button still takes
  // taps.
  panel->CancelClick();  // a second tap while the panel fades out
  EXPECT_EQ(answers, std::vector<bool>{false});
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kPanel));
}

TEST_F(RevivePanelTest, TapsTakeASecondOffEachAndFiveEndTheCountdown) {
  // Shown without Open and without stepping time, so the five taps alone bring the count from 5 to
  // exactly 0.
  RevivePanel* panel = UIManager::Instance()->ShowPanel<RevivePanel>(UIType::REVIVE, false);
  for (int i = 0; i < 5; ++i) panel->TouchClick();
  EXPECT_FLOAT_EQ(panel->reviveTime, 0.0f);
  host.Step();
  EXPECT_TRUE(host.IsVisible(P("closeBtn")));

  // Reopened, the countdown starts over; a tap on the dimmed scene hurries it too.
  UIManager::Instance()->HidePanel(UIType::REVIVE, false);
  // The pointer from the first ShowPanel is read again below, so the test relies on the manager
  // reusing the same panel object.
  Open(false);
  EXPECT_FALSE(host.IsVisible(P("closeBtn")));
  ASSERT_TRUE(host.TapAt({4.0f, 4.0f}));
  // One tap takes 5 to 4 and the frames already run take a little more. Without the tap, the 0.4
  // second opening alone would leave about 4.6.
  EXPECT_LT(panel->reviveTime, 4.0f);
}

TEST_F(RevivePanelTest, AWatchedVideoRevivesAndCountsBothTasks) {
  Ads(DesktopAdOutcome::Watched);
  const int revives = Progress(TaskData::TaskType::REVIVE), videos = Progress(TaskData::TaskType::VIDEO);
  Open(false);
  ASSERT_TRUE(host.Tap(P("videoBtn")));
  EXPECT_TRUE(answers.empty()) << "nothing before the video closes";
  host.StepSeconds(1.0f);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(Progress(TaskData::TaskType::REVIVE), revives + 1);
  EXPECT_EQ(Progress(TaskData::TaskType::VIDEO), videos + 1);
  EXPECT_FALSE(host.IsVisible(kPanel));
}

TEST_F(RevivePanelTest, AVideoClosedEarlyOrMissingGrantsNothingAndTheOfferStays) {
  {
    SCOPED_TRACE("no ad service");
    // Opened once for all three attempts: a failed video that closed the offer would make the next
    // tap's assertion fail.
    Open(false);
    ASSERT_TRUE(host.Tap(P("videoBtn")));
    host.StepSeconds(1.0f);
  }
  // The false argument leaves no video to show, so the Watched outcome must not lead to a reward.
  Ads(DesktopAdOutcome::Watched, false);
  {
    SCOPED_TRACE("no video to show");
    ASSERT_TRUE(host.Tap(P("videoBtn")));
    host.StepSeconds(1.0f);
  }
  Ads(DesktopAdOutcome::ClosedEarly);
  {
    SCOPED_TRACE("closed early");
    ASSERT_TRUE(host.Tap(P("videoBtn")));
    host.StepSeconds(1.0f);
  }
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(host.IsVisible(kPanel));
  EXPECT_EQ(Progress(TaskData::TaskType::REVIVE), 0);
  EXPECT_EQ(Progress(TaskData::TaskType::VIDEO), 0);
}

TEST_F(RevivePanelTest, ARewardThatArrivesAfterGivingUpRevivesNothing) {
  Ads(DesktopAdOutcome::Watched);
  RevivePanel* panel = Open(false);
  ASSERT_TRUE(host.Tap(P("videoBtn")));
  panel->CancelClick();
  // Gives the video time to finish after the refusal, so a late reward would show up as a second
  // answer.
  host.StepSeconds(1.0f);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(RevivePanelTest, AnAnswerFromElsewhereClosesTheOffer) {
  Open(false);
  EventManager<GameSceneEvent, bool>::PostNotification(GameSceneEvent::Resurrect, nullptr, true);
  host.Step();
  EXPECT_FALSE(host.IsVisible(kPanel));
  // The listener also hears the event posted here, which accounts for the one entry.
  EXPECT_EQ(answers.size(), 1u) << "the panel adds no answer of its own";
}

}  // namespace
}  // namespace tempodash::test
