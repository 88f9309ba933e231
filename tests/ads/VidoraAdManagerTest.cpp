// The second network's wrapper over a network driven by hand: its start and
// first loads, shows with and without a loaded placement, completed and
// skipped views, and a failed load.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/VidoraAdID.h"
#include "ads/VidoraAdManager.h"
#include "engine/object/GameObject.h"
#include "tests/ads/FakeAdSdks.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {
namespace {

using State = SecondAdSdk::ShowCompletionState;

class VidoraAdManagerTest : public ::testing::Test {
 protected:
  // The network must be registered, and its support flag set, before the manager is created,
  // because the manager has already started or declined by the time this returns. Tests call it
  // themselves so they can choose the flag.
  void Start(bool supported = true) {
    sdk = host.engine().AddSystem(std::make_unique<FakeSecondAdSdk>());
    sdk->supported = supported;
    vidora = VidoraAdManager::CreateOn(engine::GameObject::Create("SDKManager"));
  }
  // Answers the latest load of the rewarded placement.
  void LoadReward(bool filled) {
    // Both placements share one list of loads, so the search runs to the end and keeps the last
    // rewarded entry.
    const FakeSecondAdSdk::LoadCall* last = nullptr;
    for (const auto& l : sdk->loads)
      if (l.placementId == vidora->RewardedAdID) last = &l;
    ASSERT_NE(last, nullptr);
    // The listener is copied out first because answering it may start another load, and a growing
    // list could leave `last` pointing at moved memory.
    const auto listener = last->listener;
    if (filled) listener.onLoaded(vidora->RewardedAdID);
    else listener.onFailed(vidora->RewardedAdID, SecondAdSdk::LoadError::NO_FILL, "No fill.");
  }

  GameHost host;
  FakeSecondAdSdk* sdk = nullptr;
  VidoraAdManager* vidora = nullptr;
  std::vector<bool> answers;
  // Records each answer in order, so a test can tell no answer from a false one and one answer
  // from two.
  VidoraAdManager::RewardCallback into = [this](bool r) { answers.push_back(r); };
};

TEST_F(VidoraAdManagerTest, StartsWithTheBuildIdsAndLoadsBothPlacementsOnceStarted) {
  Start();
  const auto& ids = VidoraAdID::Get().android;
  EXPECT_TRUE(vidora->isInit);
  EXPECT_EQ(vidora->gameID, ids.gameId);
  EXPECT_EQ(sdk->gameId, ids.gameId);
  EXPECT_FALSE(sdk->testMode);
  EXPECT_TRUE(sdk->loads.empty()) << "loads wait for the network to start";
  sdk->init.onComplete();
  EXPECT_EQ(sdk->LoadsOf(ids.rewardedId), 1);
  EXPECT_EQ(sdk->LoadsOf(ids.interstitialId), 1);
  EXPECT_TRUE(vidora->isCachingReward);
  EXPECT_TRUE(vidora->isCachingInterstitial);
  // Index 1 is the interstitial because the rewarded placement is requested first.
  sdk->loads[1].listener.onLoaded(ids.interstitialId);
  EXPECT_TRUE(vidora->isCacheInterstitialFinish);
  EXPECT_FALSE(vidora->isCachingInterstitial);
  vidora->RequestInterstitial(ids.interstitialId);
  EXPECT_EQ(sdk->LoadsOf(ids.interstitialId), 1) << "loaded: no second load";
}

// With no support, even a show request must not fall through to a load, and the caching flag must
// stay down.
TEST_F(VidoraAdManagerTest, AnUnsupportedPlatformNeverStartsOrLoads) {
  Start(false);
  EXPECT_FALSE(vidora->isInit);
  vidora->ShowRewardedAd(into);
  EXPECT_TRUE(sdk->loads.empty());
  EXPECT_TRUE(sdk->shows.empty());
  EXPECT_FALSE(vidora->isCachingReward);
}

// The network's completion callback is not fired here, yet the show request still issues a load by
// itself. The two seconds of frames give a late answer the chance to appear.
TEST_F(VidoraAdManagerTest, AShowWithNothingLoadedOnlyStartsALoadAndNeverAnswers) {
  Start();
  vidora->ShowRewardedAd(into);
  EXPECT_TRUE(sdk->shows.empty());
  EXPECT_EQ(sdk->LoadsOf(vidora->RewardedAdID), 1);
  EXPECT_TRUE(vidora->isCachingReward);
  host.StepSeconds(2.0f);
  EXPECT_TRUE(answers.empty());
}

TEST_F(VidoraAdManagerTest, ACompletedViewAnswersOnceAndLoadsTheNextButASkippedOneIsSilent) {
  struct Case {
    State state;
    std::vector<bool> answers;
  };
  Start();
  sdk->init.onComplete();
  // The rounds run on one manager, so each starts from the load the previous round left pending.
  // In the first, the count is 1 before the show, 2 while it runs and 3 after it completes; the
  // second begins at 3.
  for (const Case& c : {Case{State::COMPLETED, {true}}, Case{State::SKIPPED, {}}, Case{State::UNKNOWN, {}}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    answers.clear();
    LoadReward(true);
    ASSERT_TRUE(vidora->isCacheRewardFinish);
    const int loads = sdk->LoadsOf(vidora->RewardedAdID);
    vidora->ShowRewardedAd(into);
    ASSERT_FALSE(sdk->shows.empty());
    EXPECT_EQ(sdk->shows.back().placementId, vidora->RewardedAdID);
    EXPECT_EQ(sdk->LoadsOf(vidora->RewardedAdID), loads + 1) << "the next one loads while this one shows";
    EXPECT_TRUE(vidora->isCachingReward);
    sdk->shows.back().listener.onStart(vidora->RewardedAdID);
    sdk->shows.back().listener.onComplete(vidora->RewardedAdID, c.state);
    // The whole list is compared: a completed view gives exactly one true, while a skipped or
    // unknown end gives nothing at all, not a false.
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(sdk->LoadsOf(vidora->RewardedAdID), loads + 2) << "and once more after it completed";
    EXPECT_TRUE(vidora->isCachingReward);
    EXPECT_FALSE(vidora->isCacheRewardFinish);
  }
}

TEST_F(VidoraAdManagerTest, AFailedLoadLeavesThePlacementIdleUntilTheNextShow) {
  Start();
  sdk->init.onComplete();
  LoadReward(false);
  EXPECT_FALSE(vidora->isCachingReward);
  EXPECT_FALSE(vidora->isCacheRewardFinish);
  // Half a minute of frames would expose a retry timer. The count stays at 1 until the show
  // request below raises it to 2.
  host.StepSeconds(30.0f);
  EXPECT_EQ(sdk->LoadsOf(vidora->RewardedAdID), 1) << "no retries of its own";
  vidora->ShowRewardedAd(into);
  EXPECT_TRUE(sdk->shows.empty());
  EXPECT_EQ(sdk->LoadsOf(vidora->RewardedAdID), 2);
}

}  // namespace
}  // namespace tempodash::test
