// The primary network's wrapper over a network driven by hand: its first
// loads, the retry series and its end, the show cycles and their delayed
// answers, and what it does with nothing loaded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobID.h"
#include "ads/AdmobManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "tests/ads/FakeAdSdks.h"
#include "tests/support/GameHost.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

using Format = PrimaryAd::Format;

// Puts the wrapper on top of the hand-driven network. The fake answers a load or show only when a
// test raises the event, so every test decides when a wait begins and ends.
class AdmobManagerTest : public ::testing::Test {
 protected:
  // The fake has to be registered before the wrapper is created: creating the wrapper already
  // starts the network and the first load of each format, which the tests pick up without calling
  // Init.
  AdmobManagerTest() {
    sdk = host.engine().AddSystem(std::make_unique<FakePrimaryAdSdk>());
    root = engine::GameObject::Create("SDKManager");
    admob = AdmobManager::CreateOn(root);
  }

  // Fails every load of `format` from the `from`-th on as soon as it is made, until `count` have
  // failed; the clock times of the failures.
  std::vector<float> FailLoadsUntil(Format format, size_t count, std::vector<int>* tiers = nullptr, size_t from = 0) {
    std::vector<float> times;
    // The cap of 18000 steps keeps a wrapper that stopped loading from hanging the run. The result
    // is then shorter than `count`, which is why callers check its size.
    for (int frame = 0; frame < 60 * 300 && times.size() < count; ++frame) {
      // LoadsOf returns a copy, so a load started from inside FailedToLoad cannot disturb this
      // loop; it is found on the next pass. The index starts at the first unanswered load: with
      // `from` 3 and no failures yet, that is the fourth load.
      auto loads = sdk->LoadsOf(format);
      for (size_t i = from + times.size(); i < loads.size() && times.size() < count; ++i) {
        times.push_back(engine::Time::time);
        // The tier is read before the failure is raised, so it belongs to the load that is about
        // to fail and not to the one that follows.
        if (tiers)
          tiers->push_back(format == Format::Rewarded ? static_cast<int>(admob->curRewardType)
                                                      : static_cast<int>(admob->curInterType));
        loads[i].ad->FailedToLoad("No fill.");
      }
      // No step is made after the last failure. The clock still stands at that moment on return,
      // so callers can measure the next wait from it exactly.
      if (times.size() < count) host.Step();
    }
    return times;
  }

  // Declared first because the constructor body needs a running engine. The pointers below do not
  // own anything; the SDK, for one, was handed to the engine.
  GameHost host;
  FakePrimaryAdSdk* sdk = nullptr;
  engine::GameObject* root = nullptr;
  AdmobManager* admob = nullptr;
};

TEST(AdmobManagerStartTest, StartsTheNetworkOnceAndLoadsBothFormatsWithTheGameRequest) {
  GameHost host;
  LogCapture log;
  // The minimum level is shared by the whole process, so it is put back before the first ASSERT,
  // which could leave the test early.
  const engine::LogLevel level = engine::Log::MinimumLevel();
  engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
  auto* sdk = host.engine().AddSystem(std::make_unique<FakePrimaryAdSdk>());
  auto* root = engine::GameObject::Create("SDKManager");
  AdmobManager* admob = AdmobManager::CreateOn(root);
  // Creating the wrapper has already started the network, so this second call must change nothing:
  // one initialization and two loads in total.
  admob->Init();
  EXPECT_EQ(sdk->initializations, 1);
  EXPECT_TRUE(log.Contains("AdmobManager Init"));
  EXPECT_TRUE(log.Contains("Adapter: FakeAdapter is initialized."));
  EXPECT_TRUE(log.Contains("Adapter: SleepyAdapter not ready."));
  engine::Log::SetMinimumLevel(level);
  ASSERT_EQ(sdk->loads.size(), 2u);
  EXPECT_EQ(sdk->Latest(Format::Interstitial)->unitId(), AdmobID::Get().interstitial.autoId);
  EXPECT_EQ(sdk->Latest(Format::Rewarded)->unitId(), AdmobID::Get().rewarded.autoId);
  for (const auto& load : sdk->loads) {
    EXPECT_EQ(load.request.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(load.request.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
  }
  EXPECT_TRUE(admob->isCachingInter);
  EXPECT_TRUE(admob->isCachingReward);
  // With nothing loaded and no load running, these checks start a load themselves. The caching
  // flags hold them back here, so the count stays at two.
  EXPECT_FALSE(admob->IsLoadInterstitial()) << "loading: no second load";
  EXPECT_FALSE(admob->IsAdRewardReceive());
  EXPECT_EQ(sdk->loads.size(), 2u);
}

// Runs the whole retry series for each format in turn. The interstitial's first load stays
// unanswered during the rewarded round, so its series begins only when its own round fails it.
TEST_F(AdmobManagerTest, TenFailedLoadsWaitLongerEachTimeThenStopUntilTheNextRequest) {
  struct Case {
    Format format;
    std::function<bool()> caching;
    std::function<float()> delay;
    std::function<bool()> request;  // the mediation's availability check
  };
  const std::vector<Case> cases = {
      {Format::Rewarded, [&] { return admob->isCachingReward; }, [&] { return admob->requestRewardAdDeltaTime; },
       [&] { return admob->IsAdRewardReceive(); }},
      {Format::Interstitial, [&] { return admob->isCachingInter; },
       [&] { return admob->requestInterstitialAdDeltaTime; }, [&] { return admob->IsLoadInterstitial(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format == Format::Rewarded ? "rewarded" : "interstitial");
    std::vector<int> tiers;
    const std::vector<float> times = FailLoadsUntil(c.format, 10, &tiers);
    ASSERT_EQ(times.size(), 10u);
    // The waits grow by 2 s: 1 s after the first failure, 3 s after the second, and 17 s between
    // the ninth and the tenth.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 2.0f * i - 1.0f, 0.05f) << i;
    // After a failure the tiers alternate between the high and the automatic unit.
    EXPECT_EQ(tiers, (std::vector<int>{0, 3, 0, 3, 0, 3, 0, 3, 0, 3}));

    host.StepSeconds(18.9f);
    EXPECT_TRUE(c.caching()) << "the tenth failure still waits 19 s";
    host.StepSeconds(0.2f);
    EXPECT_FALSE(c.caching());
    // The end of the series puts the delay back to its starting value, so a later series begins
    // with the short wait again.
    EXPECT_FLOAT_EQ(c.delay(), 1.0f);
    host.StepSeconds(60.0f);
    EXPECT_EQ(sdk->LoadsOf(c.format).size(), 10u) << "no more attempts by themselves";

    // The check answers false but starts the eleventh load as a side effect, which is how loading
    // resumes after the series has ended.
    EXPECT_FALSE(c.request());
    EXPECT_EQ(sdk->LoadsOf(c.format).size(), 11u);
    EXPECT_TRUE(c.caching());
    sdk->Latest(c.format)->Loaded();
    EXPECT_TRUE(c.request());
  }
}

TEST_F(AdmobManagerTest, ASuccessfulLoadResetsTheDelayForTheNextSeries) {
  int successes = 0;
  admob->loadRewardedAdSuccess = [&] { ++successes; };
  FailLoadsUntil(Format::Rewarded, 2);  // waits of 1 and 3 s so far
  host.StepSeconds(3.1f);
  ASSERT_EQ(sdk->LoadsOf(Format::Rewarded).size(), 3u);
  // Two failures have raised the delay from 1 to 3 to 5 s. This is the wait a third failure would
  // get, and the success below clears it.
  EXPECT_FLOAT_EQ(admob->requestRewardAdDeltaTime, 5.0f);
  sdk->Latest(Format::Rewarded)->Loaded();
  EXPECT_EQ(successes, 1);
  EXPECT_FLOAT_EQ(admob->requestRewardAdDeltaTime, 1.0f);
  EXPECT_FALSE(admob->isCachingReward);

  // The video is shown and closed: the next load fails and is retried after 1 s, not 5.
  ASSERT_TRUE(admob->ShowRewardedAd([](bool) {}));
  sdk->Latest(Format::Rewarded)->Closed();
  // Loads 0 to 2 are already answered (two failures and a success), so counting starts at index 3,
  // the load that closing the video began.
  const std::vector<float> times = FailLoadsUntil(Format::Rewarded, 2, nullptr, 3);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[1] - times[0], 1.0f, 0.05f);
}

TEST_F(AdmobManagerTest, ARewardedVideoAnswersAQuarterSecondAfterClosingWithWhetherItWasEarned) {
  for (bool earned : {true, false}) {
    SCOPED_TRACE(earned);
    // Held for the whole round, since Latest returns the replacement as soon as this video closes.
    // The second round works on that replacement.
    std::shared_ptr<PrimaryAd> video = sdk->Latest(Format::Rewarded);
    video->Loaded();
    std::vector<bool> answers;
    ASSERT_TRUE(admob->ShowRewardedAd([&](bool rewarded) { answers.push_back(rewarded); }));
    ASSERT_EQ(sdk->shows.back(), video);
    video->Opening();
    if (earned) video->EarnedReward();
    const size_t loadsBefore = sdk->LoadsOf(Format::Rewarded).size();
    video->Closed();
    EXPECT_EQ(sdk->LoadsOf(Format::Rewarded).size(), loadsBefore + 1) << "the next video loads at once";
    EXPECT_TRUE(admob->isCachingReward);
    EXPECT_EQ(admob->curRewardType, AdmobManager::RewardType::HIGH);
    // The steps bracket the delay: nothing at 0.2 s, the answer by 0.3 s.
    host.StepSeconds(0.2f);
    EXPECT_TRUE(answers.empty());
    host.StepSeconds(0.1f);
    EXPECT_EQ(answers, std::vector<bool>{earned});
    host.StepSeconds(1.0f);
    EXPECT_EQ(answers.size(), 1u);
    // The stored callback refers to this round's `answers`, so it must be dropped once it has run.
    EXPECT_FALSE(admob->ShowVideoRewardFun);
  }
}

TEST_F(AdmobManagerTest, AnInterstitialShownAsARewardAlwaysRewards) {
  std::shared_ptr<PrimaryAd> ad = sdk->Latest(Format::Interstitial);
  ad->Loaded();
  ASSERT_TRUE(admob->IsLoadInterstitial());
  std::vector<bool> answers;
  ASSERT_TRUE(admob->ShowRewardedAdWithInterstitial([&](bool rewarded) { answers.push_back(rewarded); }));
  ad->Opening();
  ad->Closed();  // closed at once, nothing earned
  // The fake keeps bare addresses; `ad` keeps the object alive, so comparing them is sound.
  EXPECT_EQ(sdk->forgotten, std::vector<const PrimaryAd*>{ad.get()}) << "a fresh interstitial replaces it";
  EXPECT_TRUE(admob->isCachingInter);
  host.StepSeconds(0.2f);
  EXPECT_TRUE(answers.empty());
  host.StepSeconds(0.1f);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdmobManagerTest, ShowsWithNothingLoadedAnswerFalseAndOnlyStartLoads) {
  std::vector<bool> answers;
  auto into = [&](bool r) { answers.push_back(r); };
  EXPECT_FALSE(admob->ShowRewardedAd(into)) << "still loading";
  EXPECT_EQ(sdk->LoadsOf(Format::Rewarded).size(), 1u);
  sdk->Latest(Format::Rewarded)->FailedToLoad("No fill.");
  sdk->Latest(Format::Interstitial)->FailedToLoad("No fill.");
  EXPECT_FALSE(admob->ShowRewardedAd(into)) << "failed: the retry waits";
  EXPECT_FALSE(admob->ShowRewardedAdWithInterstitial(into));
  // Asking for a show does not wait for the pending 1 s retry: the second interstitial load exists
  // before the clock has moved.
  EXPECT_EQ(sdk->LoadsOf(Format::Interstitial).size(), 2u) << "the interstitial loads again at once";
  EXPECT_TRUE(sdk->shows.empty());
  host.StepSeconds(2.0f);
  EXPECT_TRUE(answers.empty());
}

TEST(AdmobManagerNoNetworkTest, WithoutANetworkNothingLoadsAndNothingIsShown) {
  GameHost host;
  auto* root = engine::GameObject::Create("SDKManager");
  AdmobManager* admob = AdmobManager::CreateOn(root);
  EXPECT_TRUE(admob->isInit);
  EXPECT_FALSE(admob->IsAdRewardReceive());
  EXPECT_FALSE(admob->IsLoadInterstitial());
  // A refused show must not call its callback either. The final step of 1 s leaves time for a
  // delayed answer, which would fail the test.
  EXPECT_FALSE(admob->ShowRewardedAd([](bool) { FAIL(); }));
  EXPECT_FALSE(admob->ShowRewardedAdWithInterstitial([](bool) { FAIL(); }));
  EXPECT_FALSE(admob->isCachingReward);
  host.StepSeconds(1.0f);
}

}  // namespace
}  // namespace tempodash::test
