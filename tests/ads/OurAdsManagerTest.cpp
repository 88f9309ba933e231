// The house ad's daily rules: at most three completed videos a day, two
// minutes (on time numbers) after the last start once one was completed, the
// reset on a new day, and what is stored; then whole shows through the panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "tests/ads/HouseAdFixture.h"

namespace tempodash::test {
namespace {

// The tests put the manager at chosen moments by setting the clock and writing kCountKey and
// kTimeKey, then read back the count, the stored start and the answers passed to the callback. The
// table test covers the decision alone. The later tests run whole shows through the panel, where
// only a video closed at its end raises the count. Destroying the manager's object and stepping a
// frame stands for a restart, because the next ads() call makes a new manager from the stored
// values.
TEST(OurAdsManagerClock, TheTimeNumberIsTheLocalTimeAsDigits) {
  DateTime now;
  now.year = 2026, now.month = 3, now.day = 7, now.hour = 9, now.minute = 5, now.second = 59;
  DateTime::SetClock([now] { return now; });
  // 2026, 3, 7, 9 and 5 give 202603070905. The 59 seconds are dropped, not rounded up. Dividing by
  // 10000 removes hour and minute, so two times on one day give the same number.
  EXPECT_EQ(OurAdsManager::GetCurrentTime(), 202603070905);
  EXPECT_EQ(OurAdsManager::GetCurrentTime() / 10000, 20260307);
  // The clock is shared by the whole process and this test has no fixture to put it back.
  DateTime::SetClock(nullptr);
}

TEST_F(HouseAdTest, TheDailyRulesDecideFromTheStoredCountAndLastStart) {
  struct Case {
    const char* why;
    int count;
    const char* last;
    long long now;
    bool shown;
    int countAfter;
  };
  // countAfter differs from count only where the day or a damaged start resets it, since starting
  // a video does not count it. The gap is taken between the numbers, not in minutes: 1300 - 1259 =
  // 41 passes although one minute went by.
  const Case cases[] = {
      {"nothing stored yet", 0, "0", 202601011000, true, 0},
      {"the first video of a day is never refused", 0, "202601011000", 202601011000, true, 0},
      {"under two minutes after a completed one", 1, "202601011000", 202601011001, false, 1},
      {"two minutes after a completed one", 1, "202601011000", 202601011002, true, 1},
      {"12:59 to 13:00 are 41 apart", 1, "202601011259", 202601011300, true, 1},
      {"two completed, a third may come", 2, "202601011000", 202601011003, true, 2},
      {"three completed today", 3, "202601011000", 202601012359, false, 3},
      {"three completed, under two minutes", 3, "202601011000", 202601011001, false, 3},
      {"three completed yesterday: a new day", 3, "202601012358", 202601020001, true, 0},
      {"a damaged last start counts as none", 3, "12ab", 202601011000, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Both keys must be written before ads() makes the manager, which takes its count and last
    // start from them.
    engine::PlayerPrefs::SetInt(OurAdsManager::kCountKey, c.count);
    engine::PlayerPrefs::SetString(OurAdsManager::kTimeKey, c.last);
    SetNow(c.now);
    answers.clear();
    // Called directly, not through Request(), which would step a frame: a refusal must have
    // answered before this call returns.
    ads().ShowRewardedAd([this](bool rewarded) { answers.push_back(rewarded); });
    EXPECT_EQ(Showing(), c.shown);
    EXPECT_EQ(ads().dailyWatchCount(), c.countAfter);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(OurAdsManager::kCountKey), c.countAfter);
    if (c.shown) {
      EXPECT_TRUE(answers.empty());
      // The start is stored when the video begins, not when it is completed.
      EXPECT_EQ(engine::PlayerPrefs::GetString(OurAdsManager::kTimeKey), std::to_string(c.now));
    } else {
      EXPECT_EQ(answers, std::vector<bool>{false});
      EXPECT_EQ(engine::PlayerPrefs::GetString(OurAdsManager::kTimeKey), c.last) << "a refusal stores nothing";
      host.Step();
      EXPECT_EQ(TipText(), "The AD is loading!");
    }
    // A fresh manager for the next case reads the store again.
    engine::GameObject::Destroy(ads().gameObject());
    host.Step();
    // A manager still alive here would carry this case's count into the next one.
    ASSERT_EQ(OurAdsManager::_instance, nullptr);
  }
}

TEST_F(HouseAdTest, ThreeVideosWatchedToTheEndThenTheDayIsOver) {
  for (long long now : {202601011000LL, 202601011003LL, 202601011006LL}) {
    SetNow(now);
    Request();
    ASSERT_TRUE(Showing());
    // A fatal failure inside the helper ends only the helper, so the wrapper is needed to stop the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    EXPECT_FALSE(Showing());
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(OurAdsManager::kCountKey), 3);

  // Almost 16 hours after the last start the two-minute rule is long met, so only the count of
  // three can refuse.
  SetNow(202601012200);
  Request();
  EXPECT_FALSE(Showing());
  EXPECT_EQ(answers.back(), false);
  EXPECT_EQ(TipText(), "The AD is loading!");
  host.StepSeconds(1.2f);
  EXPECT_TRUE(host.IsVisible("UIManager/TipPanel"));
  host.StepSeconds(1.0f);
  EXPECT_FALSE(host.IsVisible("UIManager/TipPanel")) << "the tip stays for 1.5 s";

  // The count survives a restart and the next day starts afresh.
  engine::GameObject::Destroy(ads().gameObject());
  host.Step();
  EXPECT_EQ(ads().dailyWatchCount(), 3);
  SetNow(202601020800);
  Request();
  EXPECT_TRUE(Showing());
  EXPECT_EQ(ads().dailyWatchCount(), 0);
}

TEST_F(HouseAdTest, ClosingEarlyPaysNothingAndDoesNotCount) {
  Request();
  host.StepSeconds(6.0f);
  ASSERT_TRUE(host.Tap(std::string(kFrame) + "skipBtn"));
  ASSERT_TRUE(host.Tap("AdsPanel/tip/Image/GiveUp"));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(Showing());
  EXPECT_EQ(ads().dailyWatchCount(), 0);
  // Not counted, so a second video a minute later is still allowed.
  SetNow(202601011001);
  // The numbers are 1 apart, less than two minutes, but that wait applies only once a video has
  // been completed, and the count is 0.
  Request();
  EXPECT_TRUE(Showing());
}

TEST_F(HouseAdTest, WithoutItsClipTheAdIsRefusedRatherThanPaid) {
  panel().clipFolder = "Ads/Missing";
  Request();
  EXPECT_FALSE(Showing());
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(TipText(), "The AD is loading!");
  // The start was not stored, so the failed attempt sets off no waiting time.
  EXPECT_EQ(engine::PlayerPrefs::GetString(OurAdsManager::kTimeKey, "0"), "0");
}

TEST_F(HouseAdTest, TheManagerAndItsPanelLiveAcrossScenesUntilTheManagerGoes) {
  OurAdsManager* manager = OurAdsManager::Instance();
  EXPECT_EQ(manager->gameObject()->name(), "OurAdsManager");
  EXPECT_EQ(OurAdsManager::Instance(), manager);
  engine::SceneManager::Register("HouseAdEmpty", [](engine::Scene&) {});
  host.engine().Scenes().LoadScene("HouseAdEmpty");
  host.Step(2);
  // Read through _instance because Instance() makes a new manager when there is none, which would
  // hide a lost one.
  ASSERT_EQ(OurAdsManager::_instance, manager);
  ASSERT_NE(host.Find(kPanel), nullptr);
  EXPECT_FALSE(host.IsVisible(kPanel)) << "hidden until a video is asked for";
  engine::GameObject::Destroy(manager->gameObject());
  host.Step();
  EXPECT_EQ(OurAdsManager::_instance, nullptr);
  EXPECT_EQ(host.Find(kPanel), nullptr);
}

}  // namespace
}  // namespace tempodash::test
